#pragma once

// Text crosses between the controls (UTF-16) and the core (code page 1251 bytes) here.
// Characters the code page cannot hold travel beside the bytes and are put back on the way
// out, so they survive every command.

#include <QString>
#include <string_view>

#include "core/text/cp1251.h"

/// The UTF-16 of a QString, as the core's text functions take it.
inline std::u16string_view Utf16View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline slovokrut::Cp1251Text ToCp1251(const QString& text) {
  return slovokrut::EncodeCp1251(Utf16View(text));
}

inline QString FromCp1251(std::string_view bytes, std::u32string_view outside = {}) {
  const std::u16string text = slovokrut::DecodeCp1251(bytes, outside);
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
