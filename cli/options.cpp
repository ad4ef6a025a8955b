#include "cli/options.h"

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/cli_error.h"
#include "cli/modes.h"
#include "core/games/syllable_bytes.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "core/words/printable.h"

namespace slovokrut::cli {
namespace {

// getopt's tables, made from the list of options in modes.cpp.
class GetoptTables {
 public:
  GetoptTables() {
    const std::span<const CliOption> all = AllOptions();
    // "-": the mode and the files come back in order as option 1, so that options may stand
    // after them whatever POSIXLY_CORRECT says; ":": a missing value is told apart.
    shorts_ = "-:";
    names_.reserve(all.size());
    for (const CliOption& o : all) {
      names_.emplace_back(o.name);
      if (o.letter == 0) continue;
      shorts_ += o.letter;
      if (TakesValue(o)) shorts_ += ':';
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      longs_.push_back({names_[i].c_str(), TakesValue(all[i]) ? required_argument : no_argument,
                        nullptr, Code(i)});
    }
    longs_.push_back({nullptr, 0, nullptr, 0});
  }

  const char* Shorts() const { return shorts_.c_str(); }
  const option* Longs() const { return longs_.data(); }

  /// The option getopt answered `code` for, or null for none of them.
  static const CliOption* ByCode(int code) {
    const std::span<const CliOption> all = AllOptions();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (Code(i) == code) return &all[i];
    }
    return nullptr;
  }

 private:
  static bool TakesValue(const CliOption& o) { return !o.value.empty(); }

  // Its letter, or for a long option without one a value no option letter has.
  static int Code(std::size_t index) {
    const char letter = AllOptions()[index].letter;
    return letter != 0 ? letter : 0x100 + static_cast<int>(index);
  }

  std::string shorts_;
  std::vector<std::string> names_;
  std::vector<option> longs_;
};

// The option as the user wrote it, for a message about it.
std::string Spelling(char** argv, int index, int shortOption) {
  const std::string_view word = argv[index] != nullptr ? argv[index] : "";
  if (word.starts_with("--")) return std::string(word.substr(0, word.find('=')));
  return std::string("-") + static_cast<char>(shortOption);
}

// Names compare the way iconv's do, letter case and hyphens aside: utf8, UTF-8, Windows-1251.
Encoding ParseEncoding(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (c == '-') continue;
    key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (key == "UTF8") return Encoding::Utf8;
  if (key == "CP1251" || key == "WINDOWS1251") return Encoding::Cp1251;
  throw UsageError("неизвестная кодировка " + Quoted(name) + ": допустимы utf-8 и cp1251");
}

// Every text on the command line is UTF-8, whatever the encoding of the files. Returns it in
// code page 1251, with the characters the code page has not.
Cp1251Text ArgumentInCp1251(const std::string& what, const std::string& text) {
  Cp1251Text bytes;
  try {
    Utf8ToCp1251(text, bytes);
  } catch (const InvalidUtf8&) {
    throw UsageError(what + " не в UTF-8");
  }
  return bytes;
}

// The find and the replace text are searched for and put within a line; through the code page
// they must fit it. Returns their code page 1251 bytes.
std::string ReplaceTextBytes(const std::string& what, const std::string& text, bool inCodePage) {
  Cp1251Text bytes = ArgumentInCp1251(what, text);
  if (text.find('\n') != std::string::npos) {
    throw UsageError(what + " не может содержать перевод строки");
  }
  if (inCodePage && !bytes.outside.empty()) {
    throw UsageError(OutsideCodePageWords(what, text, bytes.outside.front()));
  }
  return std::move(bytes.bytes);
}

void CheckTexts(Options& options) {
  const Mode& mode = *options.mode;
  const std::string name = Quoted(mode.name);
  const bool insertion = std::holds_alternative<InsertMode>(mode.operation);
  const bool replace = std::holds_alternative<FindReplace>(mode.operation);
  if (insertion) {
    if (!options.syllable) throw UsageError("режиму " + name + " нужен слог: -s ТЕКСТ");
  } else if (options.syllable) {
    throw UsageError("режим " + name + " не вставляет слог, -s ему не нужен");
  }
  if (replace) {
    if (!options.find) throw UsageError("режиму " + name + " нужен искомый текст: -f ТЕКСТ");
    if (!options.replacement) throw UsageError("режиму " + name + " нужна замена: -r ТЕКСТ");
    if (options.decode) throw UsageError("у режима " + name + " нет обратного хода (-d)");
  } else if (options.find || options.replacement) {
    throw UsageError("-f и -r нужны только режиму «replace»");
  }
  if (std::holds_alternative<Guess>(mode.operation)) {
    if (options.decode) throw UsageError("режим " + name + " сам расшифровывает, -d ему не нужен");
  } else if (options.which) {
    throw UsageError("--which нужен только режиму «guess»");
  }
  // The syllable always goes through the code page, and must be one the window could take too;
  // in UTF-8 the replace texts are searched as characters.
  if (insertion) {
    try {
      options.syllableBytes = SyllableBytes(ArgumentInCp1251("слог", *options.syllable));
    } catch (const UnfitSyllable& e) {
      throw UsageError(e.what());
    }
  }
  if (replace) {
    const bool inCodePage = options.encoding == Encoding::Cp1251;
    options.findBytes = ReplaceTextBytes("искомый текст", *options.find, inCodePage);
    options.replacementBytes = ReplaceTextBytes("замена", *options.replacement, inCodePage);
  }
}

// The character the user typed where getopt found the unknown option byte `byte`, which may
// be the first of several: a Russian letter is two bytes.
std::string OptionCharacter(int argc, char** argv, int byte) {
  // getopt has moved on to the next word when the byte ended its own.
  for (const int index : {optind, optind - 1}) {
    if (index <= 0 || index >= argc) continue;
    const std::string_view word = argv[index];
    if (word.size() < 2 || word[0] != '-' || word[1] == '-') continue;
    const std::size_t at = word.find(static_cast<char>(byte), 1);
    if (at == std::string_view::npos) continue;
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(word.substr(at), c);
    return std::string(word.substr(at, length == 0 ? 1 : length));
  }
  return std::string(1, static_cast<char>(byte));
}

// getopt_long answered '?'. optopt is 0 for an unknown or ambiguous long option, whose word
// is the last one read; a known option letter means its long form was given a value.
std::string UnknownOption(int argc, char** argv) {
  if (optopt == 0) {
    const std::string_view word = argv[optind - 1];
    return "неизвестный параметр " + Quoted(word.substr(0, word.find('=')));
  }
  if (const CliOption* o = GetoptTables::ByCode(optopt)) {
    return "параметр «--" + std::string(o->name) + "» не принимает значения";
  }
  return "неизвестный параметр " + Quoted("-" + OptionCharacter(argc, argv, optopt));
}

// Sets what option `o` stands for, with its value.
void Take(const CliOption& o, const char* value, Options& options) {
  const std::string_view name = o.name;
  if (name == "syllable") {
    options.syllable = value;
  } else if (name == "find") {
    options.find = value;
  } else if (name == "replace") {
    options.replacement = value;
  } else if (name == "decode") {
    options.decode = true;
  } else if (name == "which") {
    options.which = true;
  } else if (name == "encoding") {
    options.encoding = ParseEncoding(value);
  } else if (name == "help") {
    options.help = true;
  } else if (name == "version") {
    options.version = true;
  }
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> words;  // the mode and the files
  // glibc starts its scan afresh when optind is 0.
  optind = 0;
  opterr = 0;
  static const GetoptTables tables;
  for (;;) {
    int longIndex = -1;
    const int c = getopt_long(argc, argv, tables.Shorts(), tables.Longs(), &longIndex);
    if (c == -1) break;
    if (c == 1) {
      words.emplace_back(optarg);
      continue;
    }
    if (c == ':') {
      throw UsageError("параметру " + Quoted(Spelling(argv, optind - 1, optopt)) +
                       " нужно значение");
    }
    const CliOption* o = c == '?' ? nullptr : GetoptTables::ByCode(c);
    if (o == nullptr) throw UsageError(UnknownOption(argc, argv));
    Take(*o, optarg, options);
  }
  if (options.help || options.version) return options;
  // After "--" every word is the mode or a file.
  words.insert(words.end(), argv + optind, argv + argc);
  if (words.empty()) throw UsageError("не задан режим");
  options.mode = FindMode(words.front());
  if (options.mode == nullptr) throw UsageError("неизвестный режим " + Quoted(words.front()));
  options.files.assign(words.begin() + 1, words.end());
  CheckTexts(options);
  return options;
}

}  // namespace slovokrut::cli
