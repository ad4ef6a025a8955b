/*
 * Builds the texts of --help and --version as UTF-8 strings and prints nothing itself. The list of
 * modes, the letters each substitution changes and the window's syllable limit are taken from the
 * program's own tables and constants, so they follow a change there. The options, the notes and
 * the exit codes are fixed text and have to be edited by hand when the behaviour changes.
 */
#include "cli/help.h"

#include "cli/modes.h"
#include "core/cp1251.h"
#include "core/substitute_letters.h"
#include "core/window_limits.h"

#ifndef SLOVOKRUT_VERSION
// Stands in when the build defines no version. A definition has to be a string literal, quotes
// included, because VersionText joins it to its neighbours as adjacent literals.
#define SLOVOKRUT_VERSION "unknown"
#endif

namespace slovokrut::cli {
namespace {

// The letters a substitution changes, as its table has them: "А↔Я Б↔Щ … Э→Е".
std::string SwapsLine(SubstituteMode mode) {
  std::string line;
  for (const LetterSwap& swap : LetterSwaps(TableFor(mode))) {
    // The first swap brings the indent that sets the line under its mode; the later ones are
    // parted by one space.
    line += line.empty() ? "      " : " ";
    // The table's letters are code page 1251 bytes and are converted one by one. The double arrow
    // marks a swap that holds in both directions, the single one a letter that does not come back,
    // as in Э→Е.
    line += Cp1251ToUtf8(std::string{static_cast<char>(swap.from)}) + (swap.both ? "↔" : "→") +
            Cp1251ToUtf8(std::string{static_cast<char>(swap.to)});
  }
  return line + "\n";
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
    // Pads the name so that the summaries line up: "consonant-echo" has 14 letters and gets 2
    // spaces. A name of 16 or more would touch its summary, and a longer one would be cut, so such
    // a mode needs a wider column.
    name.resize(16, ' ');
    text += "  " + name + std::string(mode.summary) + "\n";
    // Only substitutions have a table of letters to show; other modes go straight from summary to
    // example.
    if (const auto* substitution = std::get_if<SubstituteMode>(&mode.operation)) {
      text += SwapsLine(*substitution);
    }
    text += "      " + std::string(mode.example) + "\n";
  }
  text +=
      "\n"
      "Параметры (до и после режима и файлов, даже при POSIXLY_CORRECT):\n"
      "  -s, --syllable=ТЕКСТ  слог для template, vowel-echo и consonant-echo; может быть\n"
      "                        пустым, а длина его не ограничена (в окне программы слог\n"
      "                        не длиннее ";
  // The number falls in the middle of a sentence, so the pieces before and after it have to be
  // kept in step.
  text += std::to_string(kWindowSyllableLimit);
  text +=
      " символов)\n"
      "  -f, --find=ТЕКСТ      что искать (replace); пустой текст ничего не заменяет\n"
      "  -r, --replace=ТЕКСТ   чем заменить (replace); пустая замена удаляет найденное\n"
      "  -d, --decode          обратный ход: убрать вставленное или вернуть буквы на место\n"
      "      echo нагашага | slovokrut-cli template -s гу -d   → наша\n"
      "                        В pair-swap и vowel-swap буква Е получается и из Е, и из Э,\n"
      "                        поэтому обратный ход даёт Е. У replace обратного хода нет.\n"
      "      --which           guess: вместо текста вывести команду, которая его\n"
      "                        расшифрует, или none, если текст не зашифрован\n"
      "      echo нагашага | slovokrut-cli guess --which       → template -s гу -d\n"
      "                        Если текст короткий или неоднозначный, guess не угадывает,\n"
      "                        а --which выводит все подходящие команды, лучшие первыми.\n"
      "  -e, --encoding=ИМЯ    кодировка ввода и вывода: utf-8 (по умолчанию) или cp1251;\n"
      "                        регистр и дефисы не важны: UTF8, Windows-1251\n"
      "  -h, --help            эта справка\n"
      "  -V, --version         версия\n"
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
