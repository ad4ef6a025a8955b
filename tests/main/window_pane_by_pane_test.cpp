// The find-and-replace's oracle, step by step: its search that ignores letter case as the
// command's does, and its paste of the clipboard over the selection.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "pane_by_pane.h"
#include "pane_fixture.h"
#include "window_test_main.h"

// Drives FindText and PasteFromClipboard against a pane and compares the outcome with fixed
// expectations. Rows from find_data reach find one at a time, each with a text, a needle, a range
// and the expected position, or -1 for no match. The paste tests prepare text, selection and
// clipboard, paste, then read the pane back. Qt Test runs init and cleanup around each row, so
// text, selection and limit start afresh, but the clipboard outlives the fixture, so each paste
// test sets or clears it itself.
class PaneByPaneTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PaneFixture> f_;

 private slots:
  void init() { f_ = std::make_unique<PaneFixture>(); }
  void cleanup() { f_.reset(); }

  void find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("found");
    QTest::newRow("small in capital") << "Тарелка"
                                      << "та" << 0 << 7 << 0;
    QTest::newRow("capital in small") << "плита"
                                      << "ТА" << 0 << 5 << 3;
    QTest::newRow("inside a word") << "плитка"
                                   << "ит" << 0 << 6 << 2;
    QTest::newRow("Ё matches ё") << "ЁЛКА"
                                 << "ёлка" << 0 << 4 << 0;
    QTest::newRow("ё matches Ё") << "ёж"
                                 << "Ёж" << 0 << 2 << 0;
    QTest::newRow("Е is not Ё") << "ель"
                                << "ёль" << 0 << 3 << -1;
    QTest::newRow("Latin letters") << "Slovo"
                                   << "LOV" << 0 << 5 << 1;
    // These two are a capital and small pair in Unicode, yet must not match, so a general Unicode
    // case folding in the search would fail this row.
    QTest::newRow("other Cyrillic only itself") << "\u0403"
                                                << "\u0453" << 0 << 1 << -1;
    QTest::newRow("Latin is not Cyrillic") << "a"
                                           << "а" << 0 << 1 << -1;
    QTest::newRow("digits only themselves") << "1 2"
                                            << "2" << 0 << 3 << 2;
    QTest::newRow("from the start position") << "та та"
                                             << "та" << 1 << 4 << 3;
    QTest::newRow("start exactly at occurrence") << "та та"
                                                 << "та" << 3 << 2 << 3;
    // The range covers positions 1 to 3, while the occurrence takes 3 and 4. With a count of 4, as
    // two rows above, it fits and is found.
    QTest::newRow("occurrence must end in range") << "та та"
                                                  << "та" << 1 << 3 << -1;
    QTest::newRow("start past the end") << "та"
                                        << "та" << 3 << 0 << -1;
    QTest::newRow("count past the end") << "та"
                                        << "та" << 0 << 100 << 0;
    QTest::newRow("empty needle finds nothing") << "та"
                                                << "" << 0 << 2 << -1;
    QTest::newRow("across a soft break never") << QString("т") + QChar::LineSeparator + "а"
                                               << "та" << 0 << 3 << -1;
    // A paragraph break takes one position: 3 + 1 + 3 + 1 puts the third word at 8.
    QTest::newRow("in a later paragraph") << "раз\nдва\nтри"
                                          << "ТРИ" << 0 << 11 << 8;
    // Positions are UTF-16 units: the emoji takes two, so the text is 4 long.
    QTest::newRow("outside the code page") << "😀та"
                                           << "😀ТА" << 0 << 4 << 0;
  }
  void find() {
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, found);
    f_->pane->setPlainText(text);
    // The result counts from the start of the text, not from the start position of the search.
    QCOMPARE(FindText(*f_->pane, needle, start, count), std::ptrdiff_t{found});
  }

  void pasteReplacesSelectionWithPlainText() {
    f_->pane->setPlainText("Тарелка");
    f_->pane->SetSelStart(0);
    f_->pane->SetSelLength(2);
    // The clipboard takes ownership of the data, so nothing is deleted here. It offers both forms,
    // and the plain one must win.
    auto* data = new QMimeData;
    data->setText("ляй");
    data->setHtml("<b>ЖИРНО</b>");
    QGuiApplication::clipboard()->setMimeData(data);
    PasteFromClipboard(*f_->pane);
    QCOMPARE(f_->pane->toPlainText(), QStringLiteral("ляйрелка"));
    QCOMPARE(f_->pane->SelStart(), std::size_t{3});
    QCOMPARE(f_->pane->SelLength(), std::size_t{0});
  }

  void pasteOfNothingKeepsSelection() {
    QGuiApplication::clipboard()->clear();
    f_->pane->setPlainText("Тарелка");
    f_->pane->SetSelStart(0);
    f_->pane->SetSelLength(2);
    PasteFromClipboard(*f_->pane);
    QCOMPARE(f_->pane->toPlainText(), QStringLiteral("Тарелка"));
    QCOMPARE(f_->pane->SelLength(), std::size_t{2});
  }

  void pastePastLimitFailsAndChangesNothing() {
    f_->pane->SetTextLimit(8);
    f_->pane->setPlainText("та та");
    f_->pane->SetSelStart(0);
    f_->pane->SetSelLength(2);
    // Replacing 2 of the 5 characters with these 6 would make 9, one past the limit.
    SetClipboard("ляйляй");
    try {
      PasteFromClipboard(*f_->pane);
      QFAIL("the paste went through");
    } catch (const TextLimitExceeded& e) {
      QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("8 символов")));
    }
    QCOMPARE(f_->pane->toPlainText(), QStringLiteral("та та"));
    // The selection must have survived the refusal: this paste still replaces it, and 5 - 2 + 5
    // gives exactly 8.
    SetClipboard("ляйля");
    PasteFromClipboard(*f_->pane);
    QCOMPARE(f_->pane->toPlainText(), QStringLiteral("ляйля та"));
  }
};

SLOVOKRUT_WINDOW_TEST_MAIN(PaneByPaneTest)
#include "window_pane_by_pane_test.moc"
