/*
 * Builds the exception ReplaceAll throws on giving up, its Russian text made from the pass count
 * before the base class is constructed.
 */
#include "core/search/find_replace.h"

#include "core/words/russian_count.h"

namespace slovokrut {
namespace {

std::string Message(std::size_t passes, bool createsAgain) {
  // "после" takes the genitive.
  std::string message = "Замена остановлена после " + std::to_string(passes) + " " +
                        std::string(CountForm(passes, "прохода", "проходов", "проходов")) +
                        ", не дойдя до конца";
  // ReplaceAll passes false until something has been pasted, so this never follows a count of 0.
  if (createsAgain) message += ": каждая замена снова создаёт искомый текст";
  return message;
}

}  // namespace

// The text is the same for Work and Length; only reason() tells them apart.
ReplaceStopped::ReplaceStopped(Reason reason, std::size_t passes, bool createsAgain)
    : TransformError(Message(passes, createsAgain)), reason_(reason), passes_(passes) {}

}  // namespace slovokrut
