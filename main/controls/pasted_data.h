#pragma once

// What a paste or a drop inserts is read here, once, under the busy cursor. On X the text on
// the clipboard stays with the program that copied it and crosses only when asked for, by
// format: there may be no such program, it may offer no text, take a while over megabytes,
// never answer (Qt gives up on each request after some seconds), or end halfway. Qt's own
// paste asks the clipboard for its formats again after the text has come, and the Qt of
// Debian 12 takes the first of that list unchecked: a list that has gone empty meanwhile
// crashes it. What was read lands in a QMimeData of this program's own, which no other
// program can change or empty, and that is what the control inserts.

#include <QClipboard>
#include <QMimeData>
#include <QString>
#include <memory>

/// The part of `source` that a paste inserts: its HTML when `html` is true and it offers
/// HTML, otherwise its plain text, read once. Null when it offers no text, or offers some
/// and none could be read.
std::unique_ptr<QMimeData> ReadPasted(const QMimeData& source, bool html);

/// The clipboard's plain text as ReadPasted reads it: empty when there is none to read.
QString PastedText(QClipboard::Mode mode);
