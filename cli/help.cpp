/*
 * Builds the UTF-8 text of --help and the version line. The mode and option lists are walked in
 * the order their tables give, so an entry added there shows up here without a change, and a
 * letter substitution also gets a line of its swaps drawn from its table. The usage, the notes and
 * the exit codes are fixed text and have to be kept in step by hand.
 */
#include "cli/help.h"

#include "cli/modes.h"
#include "core/games/substitute_letters.h"
#include "core/text/cp1251.h"
#include "core/window/window_limits.h"

#ifndef SLOVOKRUT_VERSION
// Has to be a string literal, as VersionText joins it to its neighbours at compile time.
#define SLOVOKRUT_VERSION "unknown"
#endif

namespace slovokrut::cli {
namespace {

// The letters a substitution changes, as its table has them: "А↔Я Б↔Щ … Э→Е".
std::string SwapsLine(SubstituteMode mode) {
  std::string line;
  for (const LetterSwap& swap : LetterSwaps(TableFor(mode))) {
    line += line.empty() ? "      " : " ";
    line += Cp1251ToUtf8(std::string{static_cast<char>(swap.from)}) + (swap.both ? "↔" : "→") +
            Cp1251ToUtf8(std::string{static_cast<char>(swap.to)});
  }
  return line + "\n";
}

// The column where the options' words begin.
constexpr std::size_t kHelpColumn = 24;

// Characters, not bytes: the names of values are Russian.
std::size_t Width(std::string_view utf8) {
  std::size_t width = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so "Щ", two bytes, counts as one.
  for (const char c : utf8) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// An option's words with the window's syllable limit in its place.
std::string WithLimit(std::string_view words) {
  constexpr std::string_view kMark = "{window syllable limit}";
  std::string text(words);
  // Only the first mark is replaced; words without one come back unchanged.
  if (const std::size_t at = text.find(kMark); at != std::string::npos) {
    text.replace(at, kMark.size(), std::to_string(kWindowSyllableLimit));
  }
  return text;
}

}  // namespace

std::string HelpText() {
  std::string text =
      "Использование: slovokrut-cli РЕЖИМ [ПАРАМЕТРЫ] [ФАЙЛ...]\n"
      "\n"
      "Превращает русский текст в тайный язык или шифр строка за строкой. Читает файлы\n"
      "по порядку, а если их нет или файл «-», стандартный ввод; пишет в стандартный вывод.\n"
      "Меняются только русские буквы; концы строк \\n и \\r\\n остаются как были.\n"
      "\n"
      "Режимы:\n";
  for (const Mode& mode : AllModes()) {
    std::string name(mode.name);
    // Pads by bytes and would cut a name longer than 16, so names must be ASCII and fit.
    name.resize(16, ' ');
    text += "  " + name + std::string(mode.summary) + "\n";
    if (const auto* substitution = std::get_if<SubstituteMode>(&mode.operation)) {
      text += SwapsLine(*substitution);
    }
    text += "      " + std::string(mode.example) + "\n";
  }
  text += "\nПараметры (до и после режима и файлов, даже при POSIXLY_CORRECT):\n";
  for (const CliOption& option : AllOptions()) {
    // Six spaces stand in for "  -x, ", which keeps the long names aligned.
    std::string spelling =
        option.letter != 0 ? std::string("  -") + option.letter + ", " : "      ";
    spelling += "--" + std::string(option.name);
    if (!option.value.empty()) spelling += "=" + std::string(option.value);
    const std::size_t width = Width(spelling);
    // A spelling 10 wide gets 14 spaces; one of 23 still gets two, and its words start at 25.
    spelling.append(width + 2 > kHelpColumn ? 2 : kHelpColumn - width, ' ');
    text += spelling + WithLimit(option.help) + "\n";
  }
  // Padded by hand to kHelpColumn.
  text +=
      "  --                    дальше только файлы\n"
      "\n"
      "Слог и тексты для replace пишутся в UTF-8 при любой кодировке файлов. Символы,\n"
      "которых нет в кодовой странице 1251, проходят без изменений; в слоге их быть не может.\n"
      "\n"
      "Файл, в конец которого идёт вывод, читать нельзя: он бы не кончался.\n"
      "\n"
      "Код выхода: 0 — готово, 1 — ошибка во входном тексте, при чтении или записи,\n"
      "нехватка памяти, игра не угадана, 2 — ошибка в командной строке.\n";
  return text;
}

std::string VersionText() { return "slovokrut-cli (Словокрут) " SLOVOKRUT_VERSION "\n"; }

}  // namespace slovokrut::cli
