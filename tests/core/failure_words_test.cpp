/*
 * Checks the Russian words chosen for a failure passed as an exception_ptr, over a table of
 * failure kinds.
 */
#include "core/words/failure_words.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "core/words/transform_error.h"

namespace slovokrut {
namespace {

// Every failure a front end may catch has words, and the ways memory runs out share them.
TEST(FailureWords, WordEveryKindOfFailure) {
  // bad_alloc and length_error are standard exceptions too, so they have to be told apart from the
  // general case, which answers with what(): otherwise «basic_string» would be shown for a string
  // that is too long. The thrown 42 has no what() and gets fixed words.
  const std::string outOfMemory = "не хватает памяти для такого длинного текста";
  const struct {
    const char* name;
    std::exception_ptr failure;
    std::string words;
  } cases[] = {
      {"a refusal with its place", std::make_exception_ptr(TransformError("не так", 3, 2)),
       "строка 3, столбец 2: не так"},
      {"the core's own out of memory", std::make_exception_ptr(OutOfMemory()), outOfMemory},
      {"an allocation that failed", std::make_exception_ptr(std::bad_alloc()), outOfMemory},
      {"a string past its longest", std::make_exception_ptr(std::length_error("basic_string")),
       outOfMemory},
      {"another standard failure", std::make_exception_ptr(std::runtime_error("сломалось")),
       "сломалось"},
      {"something else thrown", std::make_exception_ptr(42), "непредвиденная ошибка"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FailureWords(c.failure), c.words);
  }
}

}  // namespace
}  // namespace slovokrut
