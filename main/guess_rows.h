#pragma once

// «Угадать» over the source pane: its paragraphs (rich_edit_paragraphs.h), joined by line
// breaks into one text, go through the core's GuessGame; when the guess is a game, the decoded
// paragraphs are appended to the output pane as the other commands append their rows.

#include <QString>
#include <QStringList>

#include "main/rich_edit_lines.h"

/// Appends the decoded `paragraphs` to `output` when the guess finds a game, and returns the
/// guess in words. Nothing is appended when `output` cannot take every one: that throws
/// LineInsertionError() (line_insertion_error.h).
QString GuessRows(const QStringList& paragraphs, RichEditLines& output);
