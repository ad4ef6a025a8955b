#pragma once

// A pane's text by its own line breaks: a paragraph break or a soft line break (Shift+Enter)
// ends a paragraph, a wrap at the pane's width does not. Counted as the rows are, the empty
// paragraph after a final break is none. Nothing here needs the pane's layout.

#include <QStringList>

class QTextDocument;

/// The paragraphs of `document`, each without the break that ends it.
QStringList Paragraphs(const QTextDocument& document);
