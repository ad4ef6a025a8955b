/*
 * Words the error for a replacement stopped early and stores its reason and pass count beside the
 * text.
 */
#include "core/find_replace.h"

namespace slovokrut {
namespace {

std::string Message(std::size_t passes, bool createsAgain) {
  // "после" takes the genitive: 1, 21, 101 прохода; every other count проходов.
  const bool one = passes % 10 == 1 && passes % 100 != 11;
  // 11 and 111 leave 11 modulo 100, so they get "проходов" despite ending in 1.
  std::string message = "Замена остановлена после " + std::to_string(passes) +
                        (one ? " прохода" : " проходов") + ", не дойдя до конца";
  if (createsAgain) message += ": каждая замена снова создаёт искомый текст";
  return message;
}

}  // namespace

// The reason does not affect the wording, and createsAgain survives only in the message.
ReplaceStopped::ReplaceStopped(Reason reason, std::size_t passes, bool createsAgain)
    : TransformError(Message(passes, createsAgain)), reason_(reason), passes_(passes) {}

}  // namespace slovokrut
