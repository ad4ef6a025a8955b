// The application object and the start-up: the title rule, the error box's text rule, the
// box itself, exceptions that escape an event handler, a click handler's busy cursor and
// failures, where the window goes on the screen, and a start-up that fails.

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "main/commands/guarded_click.h"
#include "main/startup/application_title.h"
#include "main/startup/run_application.h"
#include "main/startup/window_placement.h"
#include "ui_main.h"
#include "window_test_main.h"

namespace {

// An object whose every event handler fails.
class Failing : public QObject {
 public:
  // Picks what event() throws. Test rows carry it as an int and the test casts it back, so the
  // enum needs no registration with Qt's meta-type system.
  enum class Kind { Standard, OutOfMemory, Other };
  explicit Failing(Kind kind) : kind_(kind) {}
  // It throws for whatever event arrives and never returns, so sendEvent() comes back to the test
  // normally only if something between the two catches the exception.
  bool event(QEvent*) override {
    if (kind_ == Kind::Standard) throw std::runtime_error("Строка 2: не помещается");
    if (kind_ == Kind::OutOfMemory) throw std::bad_alloc();
    // An int has no what(), so a handler for std::exception does not match it and just a catch-all
    // can stop it. That is why the expected box text is empty.
    throw 42;
  }

 private:
  Kind kind_;
};

// A form with one click handler that notes the cursor it runs under, then ends as told.
struct ClickedForm {
  enum class End { Done, Standard, Other };
  End end = End::Done;
  // One entry per run of Click(): the cursor's shape, or -1 when no override cursor was set.
  QList<int> shapes;

  // The shape is noted before anything is thrown, so a failing run leaves its entry too.
  void Click() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    shapes << (cursor != nullptr ? int(cursor->shape()) : -1);
    if (end == End::Standard) throw std::runtime_error("В поле помещается не больше 8 символов");
    if (end == End::Other) throw 42;
  }
};

}  // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of its data
// table, so no row sees the boxes recorded by another.
class ApplicationTest : public QObject {
  Q_OBJECT

 private:
  // Held in an optional so that recording starts and ends with each test row and not with the life
  // of the test object.
  std::optional<ShownErrorBoxes> boxes_;

 private slots:
  void init() { boxes_.emplace(); }
  void cleanup() { boxes_.reset(); }

  // The rule behind the rows: drop the folder, cut at the first full stop, keep the first letter
  // as it is and put the rest in small letters.
  void title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed program") << "/usr/bin/slovokrut"
                                       << "slovokrut";
    QTest::newRow("capitals after the first") << "/opt/SloVoKRUT"
                                              << "Slovokrut";
    QTest::newRow("small first letter stays") << "/opt/sLOVO"
                                              << "slovo";
    // «Prog.Name.exe» loses everything from its first stop, not just the extension, which would
    // leave «Prog.name».
    QTest::newRow("cut at the first full stop") << "/opt/Prog.Name.exe"
                                                << "Prog";
    // The folder has to go before the search for a full stop; in the other order «/opt/a.b/Slovo»
    // would be cut inside «a.b».
    QTest::newRow("full stop in a folder") << "/opt/a.b/Slovo"
                                           << "Slovo";
    QTest::newRow("Cyrillic name") << "/opt/СЛОВОКРУТ.bin"
                                   << "Словокрут";
    QTest::newRow("no folder") << "slovokrut"
                               << "slovokrut";
    // Nothing stands before the first stop, so the title is empty; the rule has no fallback to the
    // full file name.
    QTest::newRow("name starting with a full stop") << "/opt/.hidden"
                                                    << "";
  }
  void title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
  }

  // The expected value is the name of this test's own executable. Renaming the test breaks this
  // check and the caption checks further down, which compare with the same string.
  void applicationTakesTitleFromExecutable() {
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("window_application_test"));
  }

  // Two changes are checked together: a small first letter becomes a capital, and a full stop is
  // added unless the message is empty or its last character rules one out.
  void fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("letter") << "Ошибка"
                            << "Ошибка.";
    QTest::newRow("Latin letter") << "RichEdit line insertion error"
                                  << "RichEdit line insertion error.";
    QTest::newRow("small letter opens it") << "строка 2"
                                           << "Строка 2.";
    // The letter ё (U+0451) lies outside the run а to я (U+0430 to U+044F), and its capital is
    // 0x50 below it and not 0x20, so it needs a row of its own.
    QTest::newRow("small ё opens it") << "ёлка"
                                      << "Ёлка.";
    QTest::newRow("Latin small letter opens it") << "a/"
                                                 << "A/.";
    // The first character is a quotation mark, which has no capital; the ё behind it stays small
    // because the rule does not look past the first character.
    QTest::newRow("quote opens it") << "«ё» не годится"
                                    << "«ё» не годится.";
    QTest::newRow("full stop itself") << "Готово."
                                      << "Готово.";
    QTest::newRow("exclamation mark") << "Стоп!"
                                      << "Стоп!";
    QTest::newRow("question mark") << "Стоп?"
                                   << "Стоп?";
    QTest::newRow("ellipsis") << "Подождите…"
                              << "Подождите…";
    // A closing bracket does not end a sentence, so the stop follows it; the closing quote below
    // is treated alike.
    QTest::newRow("closing bracket") << "в нём нулевой символ (U+0000)"
                                     << "В нём нулевой символ (U+0000).";
    // After a comma, a hyphen or a space no stop is added, though the first letter is still
    // raised.
    QTest::newRow("comma") << "a,"
                           << "A,";
    QTest::newRow("hyphen") << "a-"
                            << "A-";
    QTest::newRow("space") << "a "
                           << "A ";
    QTest::newRow("closing quote") << "знак «ё»"
                                   << "Знак «ё».";
    // Half of a surrogate pair is no valid character by itself. It must come through unchanged,
    // neither dropped nor replaced, and still get its stop.
    QTest::newRow("lone surrogate kept") << QString(QChar(0xD800)) << QString(QChar(0xD800)) + u'.';
  }
  void fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
  }

  void exceptionFromEventHandlerReachesErrorBox_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard exception")
        << int(Failing::Kind::Standard) << "Строка 2: не помещается.";
    // The text of std::bad_alloc depends on the standard library, so the box is expected to carry
    // a fixed Russian sentence in its place.
    QTest::newRow("memory that ran out, in the core's words")
        << int(Failing::Kind::OutOfMemory) << "Не хватает памяти для такого длинного текста.";
    QTest::newRow("anything else gives an empty box") << int(Failing::Kind::Other) << "";
  }
  // sendEvent() delivers at once and returns after the handler has ended, so the box is already
  // recorded when the comparisons run.
  void exceptionFromEventHandlerReachesErrorBox() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    Failing failing(static_cast<Failing::Kind>(kind));
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    QCOMPARE(boxes_->texts, QStringList{text});
    QCOMPARE(boxes_->captions, QStringList{QStringLiteral("window_application_test")});
  }

  // The exception leaves a slot in the middle of the button's own mouse handling. The second click
  // shows that events are still delivered afterwards.
  void programCarriesOnAfterFailedClick() {
    QWidget window;
    auto* failing = new QPushButton(QStringLiteral("сбой"), &window);
    auto* working = new QPushButton(QStringLiteral("работа"), &window);
    // Without the move both buttons would sit in the window's top left corner, the later one over
    // the first.
    working->move(0, 40);
    int clicks = 0;
    connect(failing, &QPushButton::clicked, this, [] { throw std::runtime_error("сбой"); });
    connect(working, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(failing, Qt::LeftButton);
    QCOMPARE(boxes_->texts, QStringList{QStringLiteral("Сбой.")});
    QTest::mouseClick(working, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    // The failed slot cut the handling of the mouse release short; the button must not be left
    // looking pressed.
    QVERIFY(!failing->isDown());
  }

  // A failure in the factory is reported in a box, and the exit code is still 0. The lambda spells
  // out its return type because a body that just throws would be deduced as void.
  void failedStartUpShowsBoxAndReturnsZero() {
    const int code = RunApplication(
        []() -> std::unique_ptr<QWidget> { throw std::runtime_error("Макет окна не найден"); });
    QCOMPARE(code, 0);
    QCOMPARE(boxes_->texts, QStringList{QStringLiteral("Макет окна не найден.")});
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
  }

  // Here the factory fails after a widget exists. The unique_ptr destroys that widget as the
  // exception unwinds, so `built` must not be dereferenced later; it proves that the factory got
  // that far.
  void failureWhileWindowIsBuiltNeverShowsIt() {
    QWidget* built = nullptr;
    const int code = RunApplication([&built]() -> std::unique_ptr<QWidget> {
      auto window = std::make_unique<QWidget>();
      built = window.get();
      throw std::runtime_error("Компонент не создан");
    });
    QCOMPARE(code, 0);
    QVERIFY(built != nullptr);
    QCOMPARE(boxes_->texts.size(), 1);
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
  }

  void clickRunsUnderBusyCursorAndShowsItsFailure_data() {
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("handler done") << int(ClickedForm::End::Done) << QStringList{};
    QTest::newRow("standard exception")
        << int(ClickedForm::End::Standard)
        << QStringList{QStringLiteral("В поле помещается не больше 8 символов.")};
    QTest::newRow("anything else") << int(ClickedForm::End::Other) << QStringList{QString()};
  }
  // Follows the cursor through the three stages of a guarded click: busy while the handler runs,
  // ordinary while the box is up, and ordinary once the click is over.
  void clickRunsUnderBusyCursorAndShowsItsFailure() {
    QFETCH(int, end);
    QFETCH(QStringList, texts);
    ClickedForm form;
    form.end = static_cast<ClickedForm::End>(end);
    QList<const QCursor*> cursorsAtBox;
    // Setting a presenter returns the previous one, here the recorder that init() installed. The
    // wrapper below notes the cursor and then passes the box on to it.
    const ErrorBoxPresenter recorder = SetErrorBoxPresenter({});
    SetErrorBoxPresenter([&](const QString& caption, const QString& text) {
      cursorsAtBox << QGuiApplication::overrideCursor();
      recorder(caption, text);
    });
    GuardedClick(&form, &ClickedForm::Click)();
    // The wrapper refers to locals of this function. It is taken out before the comparisons
    // because a failing QCOMPARE returns at once and would leave it installed.
    SetErrorBoxPresenter(recorder);
    QCOMPARE(form.shapes, QList<int>{int(Qt::WaitCursor)});
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(boxes_->texts, texts);
    // The box is answered with the ordinary pointer.
    QCOMPARE(cursorsAtBox, QList<const QCursor*>(texts.size(), nullptr));
  }

  // The designed frame spans 176 to 964 across and 118 to 600 down. The rows move it just as far
  // as the free area demands and shrink it when moving is not enough.
  void frameFitsTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("frame");
    const QRect designed(176, 118, 788, 482);
    QTest::newRow("room to spare") << QRect(0, 0, 1280, 1024) << designed;
    QTest::newRow("exactly the room") << designed << designed;
    // A null rectangle means that no screen area is known; the frame is then left alone and not
    // shrunk to nothing.
    QTest::newRow("no screen area") << QRect() << designed;
    // The frame would end at 964 on a screen 800 wide, so it moves left to 800 - 788 = 12 and
    // keeps its size.
    QTest::newRow("narrow: moved left") << QRect(0, 0, 800, 600) << QRect(12, 118, 788, 482);
    QTest::newRow("low: moved up") << QRect(0, 0, 1024, 560) << QRect(176, 78, 788, 482);
    QTest::newRow("under a top panel") << QRect(0, 200, 1280, 824) << QRect(176, 200, 788, 482);
    QTest::newRow("beside a left panel") << QRect(300, 0, 980, 1024) << QRect(300, 118, 788, 482);
    // Each direction is settled separately: the width is cut from 788 to 640, while the height
    // still fits and the top moves up to 512 - 482 = 30.
    QTest::newRow("too narrow: narrowed") << QRect(0, 0, 640, 512) << QRect(0, 30, 640, 482);
    QTest::newRow("too small: shrunk") << QRect(0, 0, 600, 400) << QRect(0, 0, 600, 400);
    // The area starts at x = 1280, so the fitted frame has to start there too and not at zero.
    QTest::newRow("second screen, too small")
        << QRect(1280, 0, 700, 400) << QRect(1280, 0, 700, 400);
  }
  void frameFitsTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, frame);
    QCOMPARE(FittedFrame(QRect(176, 118, 788, 482), available), frame);
  }

  // A full run: the factory builds the window, the event loop shows it, and a timer measures and
  // closes it from inside.
  void runShowsWindowAtDesignedPlaceAndReturnsZeroWhenClosed() {
    QRect designed;
    QRect frame;
    bool shown = false;
    const int code = RunApplication([&]() {
      auto window = std::make_unique<QWidget>();
      Ui::TForm1 ui;
      ui.setupUi(window.get());
      designed = QRect(window->property("designedPosition").toPoint(), window->size());
      QWidget* w = window.get();
      // The timer fires once the event loop turns, which is after the factory has returned. The
      // window is its context object, so the callback cannot run after the window is gone.
      QTimer::singleShot(0, w, [&, w] {
        shown = w->isVisible();
        frame = w->frameGeometry();
        // Closing the last window ends the event loop and lets RunApplication return. The geometry
        // is read before that, while the window is still on the screen.
        w->close();
      });
      return window;
    });
    QCOMPARE(code, 0);
    QVERIFY(shown);
    QVERIFY(!designed.isEmpty());
    QCOMPARE(frame, designed);
    QVERIFY(boxes_->texts.isEmpty());
  }

  void errorBoxIsModalStopBoxWithOneOkButton_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("plain words") << "Не вышло";
    // What the user typed, quoted in a message, is shown as typed.
    QTest::newRow("a picture") << "Слог «<img src=x.png>☺» не вставлен";
    QTest::newRow("a heading and a link") << "<h1>ОШИБКА</h1><a href=x>ссылка</a>☺";
    QTest::newRow("bold") << "Слог «<b>x</b><b>x</b><b>x</b>» длиннее 19 символов";
    QTest::newRow("an entity") << "&lt;&amp;";
  }
  void errorBoxIsModalStopBoxWithOneOkButton() {
    QFETCH(QString, message);
    // With no presenter installed ShowErrorBox falls back to the real message box, which this test
    // is about.
    SetErrorBoxPresenter({});
    QString caption, text;
    // The starting values here differ from the expected ones, so the test fails if the callback
    // below never reads the box.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::TextFormat format = Qt::AutoText;
    // Has to be queued before ShowErrorBox, which blocks until the box is answered; the timer then
    // fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      modality = box->windowModality();
      // The label the box shows its text in.
      for (const QLabel* label : box->findChildren<QLabel*>()) {
        // A message box has other labels too, such as the one for its icon; the one with the same
        // text is the one whose format counts.
        if (label->text() == box->text()) format = label->textFormat();
      }
      // Answers the box, so that ShowErrorBox below can return.
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(message);
    QCOMPARE(caption, QStringLiteral("window_application_test"));
    QCOMPARE(text, ErrorBoxText(message));
    // As plain text, tags and entities in a message appear as typed characters and are not
    // rendered as markup.
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QCOMPARE(modality, Qt::ApplicationModal);
  }
};

SLOVOKRUT_WINDOW_TEST_MAIN(ApplicationTest)
#include "window_application_test.moc"
