/*
 * Holds the modes and the options as two constant tables and answers questions about them. Parsing
 * looks a typed name up with FindMode and keeps the pointer it gets; ModeFor goes the other way,
 * from an operation to its row. Takes joins the two tables by comparing an option's group with the
 * kind of operation a mode holds. The tables live as long as the program, so the spans and
 * pointers given out stay valid.
 */
#include "cli/modes.h"

#include <array>

namespace slovokrut::cli {
namespace {

// Each operation stands in one row only, so ModeFor has a single answer. The examples can be
// checked by hand: template with "гу" drops the last letter of the syllable and puts "г" and the
// vowel again after each vowel, so "на" becomes "нага", "ша" becomes "шага", and "наша" gives
// "нагашага".
constexpr std::array kModes = {
    Mode{"template", InsertMode::VowelTemplate,
         "после гласной — слог без последней буквы и снова гласная",
         "echo наша | slovokrut-cli template -s гу         → нагашага"},
    Mode{"vowel-echo", InsertMode::VowelEcho, "после гласной — весь слог и снова гласная",
         "echo наша | slovokrut-cli vowel-echo -s с        → насашаса"},
    Mode{"consonant-echo", InsertMode::ConsonantEcho,
         "после согласной — весь слог и снова согласная",
         "echo наша | slovokrut-cli consonant-echo -s у    → нунашуша"},
    Mode{"pair-swap", SubstituteMode::PairSwap, "замена букв по таблице пар, гласных и согласных:",
         "echo мама | slovokrut-cli pair-swap              → ряря"},
    Mode{"atbash", SubstituteMode::AlphabetReverse,
         "алфавит наоборот:", "echo мама | slovokrut-cli atbash                 → тятя"},
    Mode{"vowel-swap", SubstituteMode::VowelSwap,
         "только гласные пары:", "echo мама | slovokrut-cli vowel-swap             → мямя"},
    Mode{"consonant-swap", SubstituteMode::ConsonantSwap,
         "только согласные пары:", "echo мама | slovokrut-cli consonant-swap         → рара"},
    Mode{"replace", FindReplace{}, "замена текста без учёта регистра букв, как в окне программы",
         "echo 'Тарелка и плита' | slovokrut-cli replace -f та -r ляй → ляйрелка и плиляй"},
    Mode{"guess", Guess{}, "угадать игру и слог и расшифровать; --which: только назвать их",
         "echo нагашага | slovokrut-cli guess              → наша"},
};

// Take in cli/options.cpp tells the options apart by these long names, so a renamed or added row
// needs its branch there, or the option is accepted and does nothing. An empty value name makes an
// option a switch, which getopt gives no argument. A row with letter 0 gets its getopt code from
// its position: "which" has index 4 and so the code 0x104. Letters must differ, as the lookup by
// code stops at the first match.
constexpr std::array kOptions = {
    CliOption{'s', "syllable", "ТЕКСТ", "", OptionFor::Insertion,
              "слог для template, vowel-echo и consonant-echo; может быть\n"
              "                        пустым, а длина его не ограничена (в окне программы слог\n"
              "                        не длиннее {window syllable limit} символов)"},
    CliOption{'f', "find", "ТЕКСТ", "", OptionFor::Replace,
              "что искать (replace); пустой текст ничего не заменяет"},
    CliOption{'r', "replace", "ТЕКСТ", "", OptionFor::Replace,
              "чем заменить (replace); пустая замена удаляет найденное"},
    CliOption{
        'd', "decode", "", "", OptionFor::Decoding,
        "обратный ход: убрать вставленное или вернуть буквы на место\n"
        "      echo нагашага | slovokrut-cli template -s гу -d   → наша\n"
        "                        В pair-swap и vowel-swap буква Е получается и из Е, и из Э,\n"
        "                        поэтому обратный ход даёт Е. У replace обратного хода нет."},
    CliOption{0, "which", "", "", OptionFor::Guess,
              "guess: вместо текста вывести команду, которая его\n"
              "                        расшифрует, или none, если текст не зашифрован\n"
              "      echo нагашага | slovokrut-cli guess --which       → template -s гу -d\n"
              "                        Если текст короткий или неоднозначный, guess не угадывает,\n"
              "                        а --which выводит все подходящие команды, лучшие первыми."},
    CliOption{'e', "encoding", "ИМЯ", "utf-8 cp1251 windows-1251", OptionFor::Every,
              "кодировка ввода и вывода: utf-8 (по умолчанию) или cp1251;\n"
              "                        регистр и дефисы не важны: UTF8, Windows-1251"},
    CliOption{'h', "help", "", "", OptionFor::Every, "эта справка"},
    CliOption{'V', "version", "", "", OptionFor::Every, "версия"},
};

}  // namespace

std::span<const Mode> AllModes() { return kModes; }

std::span<const CliOption> AllOptions() { return kOptions; }

// The switch names every group and has no default, which lets a compiler warn when a new group is
// not handled; the return after it serves only a value outside the enumeration.
bool Takes(const Mode& mode, const CliOption& option) {
  switch (option.modes) {
    case OptionFor::Every:
      return true;
    case OptionFor::Insertion:
      return std::holds_alternative<InsertMode>(mode.operation);
    case OptionFor::Replace:
      return std::holds_alternative<FindReplace>(mode.operation);
    case OptionFor::Decoding:
      // Find and replace and the guess are left out: a replacement cannot be undone, and the guess
      // decodes by itself.
      return std::holds_alternative<InsertMode>(mode.operation) ||
             std::holds_alternative<SubstituteMode>(mode.operation);
    case OptionFor::Guess:
      return std::holds_alternative<Guess>(mode.operation);
  }
  return false;
}

// The match is exact, letter case included: "atbash" is found, "Atbash" gives nullptr, which
// ParseOptions reports as an unknown mode.
const Mode* FindMode(std::string_view name) {
  for (const Mode& mode : kModes) {
    if (mode.name == name) return &mode;
  }
  return nullptr;
}

const Mode* ModeFor(const Operation& operation) {
  for (const Mode& mode : kModes) {
    // Variants are equal only when they hold the same alternative and equal values, so an
    // insertion never matches a substitution, even if their enumerators share a number.
    if (mode.operation == operation) return &mode;
  }
  return nullptr;
}

}  // namespace slovokrut::cli
