#pragma once

#include <QString>
#include <string>

/// The syllable of an edit box in code page 1251. Throws a TransformError naming the
/// character when the box holds one the code page cannot hold: the syllable buffer has no
/// room for it beside the bytes.
std::string SyllableText(const QString& text);
