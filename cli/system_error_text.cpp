#include "cli/system_error_text.h"

#include <cerrno>
#include <cstring>

namespace slovokrut::cli {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "нет такого файла";
    case EACCES:
    case EPERM:
      return "нет прав на чтение";
    case EISDIR:
      return "это каталог, а не файл";
    case ENOSPC:
      return "на диске нет места";
    case EPIPE:
      return "получатель вывода закрыл канал";
    case EIO:
      return "ошибка ввода-вывода";
    case EBADF:
      return "поток закрыт";
    default:
      return std::strerror(error);
  }
}

}  // namespace slovokrut::cli
