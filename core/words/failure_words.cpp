/*
 * Rethrows a stored failure, which must not be null, to pick its wording by type.
 */
#include "core/words/failure_words.h"

#include <new>
#include <stdexcept>

#include "core/words/transform_error.h"

namespace slovokrut {

std::string FailureWords(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const TransformError& e) {
    return RefusalWords(e);
  } catch (const std::bad_alloc&) {
    return RefusalWords(OutOfMemory());
  } catch (const std::length_error&) {
    return RefusalWords(OutOfMemory());
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "непредвиденная ошибка";
  }
}

}  // namespace slovokrut
