#pragma once

// «Угадать» over the source pane: its paragraphs (rich_edit_paragraphs.h), joined by line
// breaks into one text, go through the core's StreamedGuess; when every run of lines is told
// and some game made one, the paragraphs, each run undone by its own game, are appended to the
// output pane as the other commands append their rows.

#include <QString>
#include <QStringList>

#include "main/controls/rich_edit_lines.h"

/// Appends the decoded `paragraphs` to `output` when the guess finds a game, and returns the
/// guess in words, run by run where the games change. Nothing is appended when `output` cannot
/// take every one: that throws LineInsertionError() (line_insertion_error.h).
QString GuessRows(const QStringList& paragraphs, RichEditLines& output);
