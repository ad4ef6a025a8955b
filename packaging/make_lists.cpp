// Fills the command line's lists of modes and options into the files around it, from its own
// table (cli/modes.h), at build time:
//   make_lists completion TEMPLATE OUTPUT   the bash completion: @NAME@ marks where a list goes
//   make_lists manual TEMPLATE OUTPUT [SOURCE]
//                                           a manual page: each `.\" @mode NAME` and
//                                           `.\" @option NAME [VALUE]` line becomes the item's
//                                           heading, before the page's own words for it
// A page that leaves out a mode or an option, adds one the table lacks or orders them
// otherwise stops the build with a message that names the item and the page (SOURCE, the
// file the template was configured from, when given).

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/modes.h"

namespace slovokrut::cli {
namespace {

struct Failure {
  std::string message;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{path + ": cannot be read"};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw Failure{path + ": cannot be written"};
}

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += between;
    text += word;
  }
  return text;
}

// The forms of an option that a user types: "-s --syllable=", "--which".
std::vector<std::string> Spellings(const CliOption& option) {
  std::vector<std::string> forms;
  if (option.letter != 0) forms.push_back(std::string("-") + option.letter);
  forms.push_back("--" + std::string(option.name) + (option.value.empty() ? "" : "="));
  return forms;
}

// The option's forms as a case pattern, without the "=": "-s | --syllable".
std::string Pattern(const CliOption& option) {
  std::vector<std::string> forms = Spellings(option);
  if (forms.back().ends_with('=')) forms.back().pop_back();
  return Joined(forms, " | ");
}

// What the completion offers after `mode`'s name: the options it takes, then "--".
std::string OptionsOf(const Mode* mode) {
  std::vector<std::string> offered;
  for (const CliOption& option : AllOptions()) {
    if (mode == nullptr || Takes(*mode, option)) {
      for (std::string& form : Spellings(option)) offered.push_back(std::move(form));
    }
  }
  offered.emplace_back("--");
  return Joined(offered, " ");
}

std::string Completion(const std::string& source) {
  std::map<std::string, std::string> lists;
  std::vector<std::string> names;
  for (const Mode& mode : AllModes()) names.emplace_back(mode.name);
  lists["MODES"] = Joined(names, " ");

  std::vector<std::string> valued;
  std::vector<std::string> texts;
  std::string choices;
  for (const CliOption& option : AllOptions()) {
    if (option.value.empty()) continue;
    valued.push_back(Pattern(option));
    if (option.choices.empty()) {
      texts.push_back(Pattern(option));
    } else {
      choices += "    " + Pattern(option) + ")\n      mapfile -t COMPREPLY < <(compgen -W \"" +
                 std::string(option.choices) + "\" -- \"$cur\")\n      return\n      ;;\n";
    }
  }
  lists["VALUE_OPTIONS"] = Joined(valued, " | ");
  if (!texts.empty()) {
    choices +=
        "    " + Joined(texts, " | ") + ")\n      return # a text of the user's own\n      ;;\n";
  }
  if (!choices.empty()) choices.pop_back();  // the template's line ends the list
  lists["VALUE_CASES"] = choices;

  // The modes that take the same options share a case.
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const Mode& mode : AllModes()) {
    const std::string offered = OptionsOf(&mode);
    auto group = groups.begin();
    while (group != groups.end() && group->first != offered) ++group;
    if (group == groups.end()) {
      groups.emplace_back(offered, std::vector<std::string>{});
      group = groups.end() - 1;
    }
    group->second.emplace_back(mode.name);
  }
  std::string cases;
  for (const auto& [offered, modes] : groups) {
    cases += "    " + Joined(modes, " | ") + ") options=\"" + offered + "\" ;;\n";
  }
  lists["MODE_OPTIONS"] = cases + "    *) options=\"" + OptionsOf(nullptr) + "\" ;;";

  // A mark is @ and capitals or _ and @; any other @ (bash's "${words[@]}") is the script's.
  std::string text;
  for (std::size_t at = 0; at < source.size();) {
    std::size_t end = at + 1;
    while (end < source.size() &&
           (std::isupper(static_cast<unsigned char>(source[end])) || source[end] == '_')) {
      ++end;
    }
    if (source[at] != '@' || end == at + 1 || end == source.size() || source[end] != '@') {
      text += source[at++];
      continue;
    }
    const std::string name = source.substr(at + 1, end - at - 1);
    const auto list = lists.find(name);
    if (list == lists.end()) throw Failure{"no list called @" + name + "@"};
    text += list->second;
    at = end + 1;
  }
  return text;
}

// roff for an option's heading: `.BR \-s ", " \-\-syllable =\fITEXT\fR`.
std::string OptionHeading(const CliOption& option, const std::string& value) {
  std::string line = option.letter != 0 ? std::string(".BR \\-") + option.letter + " \", \" "
                                        : std::string(value.empty() ? ".B " : ".BR ");
  line += "\\-\\-" + std::string(option.name);
  if (!value.empty()) line += " =\\fI" + value + "\\fR";
  return line;
}

std::string Manual(const std::string& path, const std::string& source) {
  const std::span<const Mode> modes = AllModes();
  const std::span<const CliOption> options = AllOptions();
  std::size_t nextMode = 0;
  std::size_t nextOption = 0;
  std::istringstream lines(source);
  std::string line;
  std::string text;
  const std::string where = path + ": ";
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string marker;
    std::string kind;
    std::string name;
    std::string value;
    words >> marker >> kind >> name >> value;
    if (marker != ".\\\"" || (kind != "@mode" && kind != "@option")) {
      text += line + "\n";
      continue;
    }
    if (kind == "@mode") {
      if (nextMode == modes.size() || modes[nextMode].name != name) {
        throw Failure{where + "the mode " + name + " is not the table's next, " +
                      (nextMode == modes.size() ? std::string("which has no more")
                                                : std::string(modes[nextMode].name))};
      }
      ++nextMode;
      text += ".TP\n.B " + name + "\n";
      continue;
    }
    if (nextOption == options.size() || options[nextOption].name != name) {
      throw Failure{where + "the option " + name + " is not the table's next, " +
                    (nextOption == options.size() ? std::string("which has no more")
                                                  : std::string(options[nextOption].name))};
    }
    const CliOption& option = options[nextOption++];
    if (option.value.empty() != value.empty()) {
      throw Failure{
          where + "--" + name +
          (value.empty() ? " takes a value: name it after the option" : " takes no value")};
    }
    text += ".TP\n" + OptionHeading(option, value) + "\n";
  }
  if (nextMode != modes.size()) {
    throw Failure{path + ": the mode " + std::string(modes[nextMode].name) + " has no .\\\" @mode"};
  }
  if (nextOption != options.size()) {
    throw Failure{path + ": the option " + std::string(options[nextOption].name) +
                  " has no .\\\" @option"};
  }
  return text;
}

}  // namespace
}  // namespace slovokrut::cli

int main(int argc, char** argv) {
  using namespace slovokrut::cli;
  const std::string kind = argc == 4 || argc == 5 ? argv[1] : "";
  if (kind != "completion" && kind != "manual") {
    std::cerr << "usage: make_lists completion|manual TEMPLATE OUTPUT [SOURCE]\n";
    return 2;
  }
  try {
    const std::string source = Read(argv[2]);
    const std::string name = argc == 5 ? argv[4] : argv[2];
    Write(argv[3], kind == "completion" ? Completion(source) : Manual(name, source));
  } catch (const Failure& failure) {
    std::cerr << "make_lists: " << failure.message << "\n";
    std::remove(argv[3]);
    return 1;
  }
  return 0;
}
