#pragma once

// «Угадать» over the source pane: its rows, joined by line breaks into one text, go through
// the core's StreamedGuess; when every run of lines is told and some game made one, the rows,
// each run undone by its own game, are appended to the output pane as the other commands
// append theirs.

#include <QString>

#include "main/rich_edit_lines.h"

/// Appends the decoded rows of `source` to `output` when the guess finds a game, and returns
/// the guess in words, run by run where the games change. Nothing is appended when `output` cannot
/// take every row: that throws LineInsertionError() (line_insertion_error.h).
QString GuessRows(const RichEditLines& source, RichEditLines& output);
