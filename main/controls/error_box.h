#pragma once

// The error box: modal to the application, captioned with the application's title, with
// the stop icon and one OK button, its text shown as plain text. Every failure that reaches
// the user is shown here.

#include <QString>
#include <exception>
#include <functional>

/// The box's text for `message`: the core's Sentence of it, with a capital and a full stop.
QString ErrorBoxText(const QString& message);

struct SyllableBox;

/// The message of a caught exception: the core's FailureWords for a std::exception, empty for
/// anything else. A syllable that does not fit names `syllableBox`, the box of the command
/// that failed, when there is one.
QString ExceptionMessage(const std::exception_ptr& failure,
                         const SyllableBox* syllableBox = nullptr);

/// Shows `message` in the error box and returns once it is closed.
void ShowErrorBox(const QString& message);

/// Shows what was caught in the error box.
void ShowException(const std::exception_ptr& failure, const SyllableBox* syllableBox = nullptr);

/// Takes the caption and text of every box instead of showing it; an empty one restores the
/// box. Returns the one it replaces.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);
