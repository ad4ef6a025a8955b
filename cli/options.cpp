#include "cli/options.h"

#include <getopt.h>

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/cli_error.h"
#include "core/games/syllable_bytes.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "core/words/printable.h"

namespace slovokrut::cli {
namespace {

// "-": the mode and the files come back in order as option 1, so that options may stand
// after them whatever POSIXLY_CORRECT says; ":": a missing value is told apart.
constexpr char kShortOptions[] = "-:s:f:r:de:hV";

// A long option without a short one answers with a value no option letter has.
constexpr int kWhich = 0x100;

constexpr option kLongOptions[] = {
    {"syllable", required_argument, nullptr, 's'},
    {"find", required_argument, nullptr, 'f'},
    {"replace", required_argument, nullptr, 'r'},
    {"decode", no_argument, nullptr, 'd'},
    {"encoding", required_argument, nullptr, 'e'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"which", no_argument, nullptr, kWhich},
    {nullptr, 0, nullptr, 0},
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
  for (const option& o : kLongOptions) {
    if (o.name != nullptr && o.val == optopt) {
      return std::string("параметр «--") + o.name + "» не принимает значения";
    }
  }
  return "неизвестный параметр " + Quoted("-" + OptionCharacter(argc, argv, optopt));
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> words;  // the mode and the files
  // glibc starts its scan afresh when optind is 0.
  optind = 0;
  opterr = 0;
  for (;;) {
    int longIndex = -1;
    const int c = getopt_long(argc, argv, kShortOptions, kLongOptions, &longIndex);
    if (c == -1) break;
    switch (c) {
      case 1:
        words.emplace_back(optarg);
        break;
      case 's':
        options.syllable = optarg;
        break;
      case 'f':
        options.find = optarg;
        break;
      case 'r':
        options.replacement = optarg;
        break;
      case 'd':
        options.decode = true;
        break;
      case kWhich:
        options.which = true;
        break;
      case 'e':
        options.encoding = ParseEncoding(optarg);
        break;
      case 'h':
        options.help = true;
        break;
      case 'V':
        options.version = true;
        break;
      case ':':
        throw UsageError("параметру " + Quoted(Spelling(argv, optind - 1, optopt)) +
                         " нужно значение");
      default:
        throw UsageError(UnknownOption(argc, argv));
    }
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
