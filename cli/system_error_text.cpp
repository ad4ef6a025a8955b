/*
 * Turns an errno value into the reason that run.cpp puts after an input's name in its message.
 */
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
    // Input passes this one itself, since open with O_RDONLY succeeds on a directory.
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
    case ENOTDIR:
      return "часть пути не каталог";
    case ELOOP:
      return "слишком много символических ссылок подряд";
    case ENAMETOOLONG:
      return "слишком длинное имя файла";
    case EAGAIN:
      return "поток в неблокирующем режиме и сейчас не готов";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case ENOMEM:
      return "не хватает памяти";
    case EROFS:
      return "файловая система только для чтения";
    case EFBIG:
      return "файл слишком велик";
    case EDQUOT:
      return "превышена дисковая квота";
    case ENXIO:
    case ENODEV:
      return "нет такого устройства";
    case EINVAL:
      return "поток не поддерживает такое действие";
    default:
      // strerror may reuse its buffer on a later call; the returned string holds its own copy.
      return std::strerror(error);
  }
}

}  // namespace slovokrut::cli
