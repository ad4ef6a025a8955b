#pragma once

#include <QString>
#include <string>

class TButton;
class TEdit;
class TLabel;

/// The syllable of an edit box in code page 1251. Throws the core's UnfitSyllable naming the
/// character when the box holds one SyllableBytes refuses.
std::string SyllableText(const QString& text);

/// A syllable box as the window names it to the user: by the button beside it and, where two
/// buttons share a caption, by the label above its row.
struct SyllableBox {
  const TEdit* box;
  const TButton* button;
  const TLabel* row = nullptr;
};

/// Where the box is, as the words of a syllable that does not fit end: "в поле рядом с кнопкой
/// «…»", and the label's row where there is one.
QString SyllableBoxPlace(const SyllableBox& syllable);
