#include "main/controls/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

#include "core/window/capacity_exceeded.h"
#include "core/words/failure_words.h"
#include "core/words/sentence.h"
#include "main/commands/syllable_text.h"

namespace {

ErrorBoxPresenter& Presenter() {
  static ErrorBoxPresenter presenter;
  return presenter;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  return QString::fromStdU16String(slovokrut::Sentence(message.toStdU16String()));
}

QString ExceptionMessage(const std::exception_ptr& failure, const SyllableBox* syllableBox) {
  try {
    std::rethrow_exception(failure);
  } catch (const slovokrut::window::CapacityExceeded& e) {
    // The syllable is no line's: its words stand without a place, and the window says which
    // box holds it.
    if (e.text() == slovokrut::window::CapacityExceeded::Text::Syllable && syllableBox != nullptr) {
      return QString::fromUtf8(e.what()) + u' ' + SyllableBoxPlace(*syllableBox);
    }
  } catch (const std::exception&) {
  } catch (...) {
    // What is not an exception at all shows as the toolkit's loop shows it: an empty box.
    return {};
  }
  return QString::fromStdString(slovokrut::FailureWords(failure));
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
