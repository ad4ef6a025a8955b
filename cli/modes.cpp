#include "cli/modes.h"

#include <array>

namespace slovokrut::cli {
namespace {

constexpr auto kInsertNone = InsertMode::VowelTemplate;
constexpr auto kSubstituteNone = SubstituteMode::PairSwap;

constexpr std::array kModes = {
    Mode{"template", ModeFamily::Insertion, InsertMode::VowelTemplate, kSubstituteNone,
         "после гласной — слог без последней буквы и снова гласная",
         "echo наша | slovokrut-cli template -s гу         → нагашага"},
    Mode{"vowel-echo", ModeFamily::Insertion, InsertMode::VowelEcho, kSubstituteNone,
         "после гласной — весь слог и снова гласная",
         "echo наша | slovokrut-cli vowel-echo -s с        → насашаса"},
    Mode{"consonant-echo", ModeFamily::Insertion, InsertMode::ConsonantEcho, kSubstituteNone,
         "после согласной — весь слог и снова согласная",
         "echo наша | slovokrut-cli consonant-echo -s у    → нунашуша"},
    Mode{"pair-swap", ModeFamily::Substitution, kInsertNone, SubstituteMode::PairSwap,
         "замена букв по парам: гласные А↔Я О↔Ё У↔Ю Ы↔И Э→Е, согласные Б↔Щ … Н↔П, Ъ↔Ь",
         "echo мама | slovokrut-cli pair-swap              → ряря"},
    Mode{"atbash", ModeFamily::Substitution, kInsertNone, SubstituteMode::AlphabetReverse,
         "алфавит наоборот: А↔Я, Б↔Ю, В↔Э …, П остаётся",
         "echo мама | slovokrut-cli atbash                 → тятя"},
    Mode{"vowel-swap", ModeFamily::Substitution, kInsertNone, SubstituteMode::VowelSwap,
         "только гласные пары: А↔Я О↔Ё У↔Ю Ы↔И Э→Е",
         "echo мама | slovokrut-cli vowel-swap             → мямя"},
    Mode{"consonant-swap", ModeFamily::Substitution, kInsertNone, SubstituteMode::ConsonantSwap,
         "только согласные пары: Б↔Щ В↔Ш Г↔Ч Д↔Ц Ж↔Х З↔Ф К↔Т Л↔С М↔Р Н↔П Ъ↔Ь",
         "echo мама | slovokrut-cli consonant-swap         → рара"},
    Mode{"replace", ModeFamily::Replace, kInsertNone, kSubstituteNone,
         "замена текста без учёта регистра букв, как в окне программы",
         "echo 'Тарелка и плита' | slovokrut-cli replace -f та -r ляй → ляйрелка и плиляй"},
};

}  // namespace

std::span<const Mode> AllModes() { return kModes; }

const Mode* FindMode(std::string_view name) {
  for (const Mode& mode : kModes) {
    if (mode.name == name) return &mode;
  }
  return nullptr;
}

}  // namespace slovokrut::cli
