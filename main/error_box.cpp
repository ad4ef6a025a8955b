/*
 * Turns a caught exception into words and shows them, or hands them to an installed presenter.
 * ShowException gets the raw message from ExceptionMessage, and ShowErrorBox makes a sentence of
 * it just before display. The presenter is the one piece of state kept between calls.
 */
#include "main/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/sentence.h"
#include "core/transform_error.h"
#include "main/syllable_text.h"

namespace {

QString RefusalText(const slovokrut::TransformError& e) {
  return QString::fromStdString(slovokrut::RefusalWords(e));
}

ErrorBoxPresenter& Presenter() {
  static ErrorBoxPresenter presenter;
  return presenter;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  return QString::fromStdU16String(slovokrut::Sentence(message.toStdU16String()));
}

QString ExceptionMessage(const std::exception_ptr& failure, const SyllableBox* syllableBox) {
  // Rethrowing lets the handlers choose by type, so `failure` must not be null. The handlers for
  // bad_alloc and length_error have to stand before std::exception, their base, or the user would
  // see the library's what() text.
  try {
    std::rethrow_exception(failure);
  } catch (const slovokrut::CapacityExceeded& e) {
    if (e.text() == slovokrut::CapacityExceeded::Text::Syllable && syllableBox != nullptr) {
      return SyllableTooLongText(*syllableBox, e.limit());
    }
    return RefusalText(e);
  } catch (const slovokrut::TransformError& e) {
    return RefusalText(e);
  } catch (const std::bad_alloc&) {
    return RefusalText(slovokrut::OutOfMemory());
  } catch (const std::length_error&) {
    // Standard strings and containers throw this when asked to grow past max_size, so it is worded
    // as memory running out.
    return RefusalText(slovokrut::OutOfMemory());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return {};
  }
}

void ShowErrorBox(const QString& message) {
  const QString caption = QCoreApplication::applicationName();
  const QString text = ErrorBoxText(message);
  if (Presenter()) {
    Presenter()(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                  QApplication::activeWindow());
  // A message quotes what the user typed, which may look like markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ShowException(const std::exception_ptr& failure, const SyllableBox* syllableBox) {
  ShowErrorBox(ExceptionMessage(failure, syllableBox));
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
  return std::exchange(Presenter(), std::move(presenter));
}
