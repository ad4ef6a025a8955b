/*
 * Holds the fixed table of modes and searches it by typed name or by operation. The table has
 * static storage, so the spans and pointers handed out stay valid while the program runs. Both
 * searches are linear and return the first match.
 */
#include "cli/modes.h"

#include <array>

namespace slovokrut::cli {
namespace {

// The order here is the order AllModes gives. In the template example the syllable гу loses its
// last letter, so each а is followed by г and another а: на-га-ша-га.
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

}  // namespace

std::span<const Mode> AllModes() { return kModes; }

const Mode* FindMode(std::string_view name) {
  for (const Mode& mode : kModes) {
    // The match is exact, letter case included.
    if (mode.name == name) return &mode;
  }
  return nullptr;
}

const Mode* ModeFor(const Operation& operation) {
  for (const Mode& mode : kModes) {
    // Variants are equal only when they hold the same alternative with equal values, so an
    // InsertMode never matches a SubstituteMode of the same number. FindReplace and Guess carry no
    // data and match by type alone.
    if (mode.operation == operation) return &mode;
  }
  return nullptr;
}

}  // namespace slovokrut::cli
