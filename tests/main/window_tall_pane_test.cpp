// A pane taller than the one page Qt's layout gives a document without pages (8,388,607
// pixels, about 650,000 short rows): every edit that lays rows out across that height ends,
// a paste, a command's append, an undo, a key, and leaves the pane laid out whole. Before the
// guard (tall_layout_guard.h) each of these never returned.

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <limits>

#include "form_fixture.h"
#include "main/controls/tall_layout_guard.h"

namespace {

/// Rows of one letter each, that many.
QString ShortRows(int rows) { return QStringLiteral("а\n").repeated(rows); }

void LayOut(TRichEdit& pane) {
  pane.document()->documentLayout()->documentSize();
  QCoreApplication::processEvents();
}

/// How many rows of one line each `pane` needs to pass the page's height by `beyond` rows.
/// Leaves `pane` empty.
int RowsPastThePage(TRichEdit& pane, int beyond) {
  pane.setPlainText(QStringLiteral("а"));
  LayOut(pane);
  const qreal row = pane.document()->firstBlock().layout()->boundingRect().height();
  pane.clear();
  return static_cast<int>(TallLayoutGuard::kPageHeight / row) + beyond;
}

qreal Height(TRichEdit& pane) { return pane.document()->documentLayout()->documentSize().height(); }

}  // namespace

class TallPaneTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FormFixture> f_;

 private slots:
  void init() {
    f_ = std::make_unique<FormFixture>();
    QVERIFY(f_->Show());
  }
  void cleanup() { f_.reset(); }

  // The rows before the caret and those pasted there, each either counted from the rows that
  // pass the page's end (`past`) or as they are; and whether what the pane held is selected
  // and replaced.
  void aPasteAcrossThePageEnds_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("beforePast");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<bool>("pastedPast");
    QTest::addColumn<bool>("replace");
    QTest::newRow("a few rows at the end, just above") << -4000 << true << 10000 << false << false;
    QTest::newRow("all of them into an empty pane") << 0 << false << 30000 << true << false;
    QTest::newRow("over a selection of the whole text") << -40000 << true << 10000 << true << true;
  }
  void aPasteAcrossThePageEnds() {
    QFETCH(int, before);
    QFETCH(bool, beforePast);
    QFETCH(int, pasted);
    QFETCH(bool, pastedPast);
    QFETCH(bool, replace);
    TRichEdit& pane = *f_->ui.RichEdit1;
    const int rowsBefore = beforePast ? RowsPastThePage(pane, before) : before;
    const int rowsPasted = pastedPast ? RowsPastThePage(pane, pasted) : pasted;
    pane.setPlainText(ShortRows(rowsBefore));
    LayOut(pane);
    pane.setFocus();
    if (replace) {
      pane.selectAll();
    } else {
      pane.moveCursor(QTextCursor::End);
    }
    SetClipboard(ShortRows(rowsPasted));
    QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
    const int rows = (replace ? 0 : rowsBefore) + rowsPasted;
    QCOMPARE(pane.Lines().Count(), static_cast<std::size_t>(rows));
    QVERIFY(Height(pane) > TallLayoutGuard::kPageHeight);
    QCOMPARE(pane.textCursor().position(), static_cast<int>(pane.TextLength()));
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  void undoAndRedoAcrossThePageEnd() {
    TRichEdit& pane = *f_->ui.RichEdit1;
    const int rows = RowsPastThePage(pane, 20000);
    pane.setPlainText(ShortRows(rows));
    LayOut(pane);
    pane.setFocus();
    pane.selectAll();
    SetClipboard(QStringLiteral("туман"));
    QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(pane.toPlainText(), QStringLiteral("туман"));
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pane.Lines().Count(), static_cast<std::size_t>(rows));
    QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pane.toPlainText(), QStringLiteral("туман"));
  }

  void enterJustAboveThePageEnd() {
    TRichEdit& pane = *f_->ui.RichEdit1;
    const int rows = RowsPastThePage(pane, 100);
    // The last row above the page's end: the row Enter makes lies below it.
    const int row = RowsPastThePage(pane, -1);
    pane.setPlainText(ShortRows(rows));
    LayOut(pane);
    pane.setFocus();
    QTextCursor cursor(pane.document()->findBlockByNumber(row));
    pane.setTextCursor(cursor);
    for (int i = 0; i < 2; ++i) QTest::keyClick(&pane, Qt::Key_Return);
    QCOMPARE(pane.Lines().Count(), static_cast<std::size_t>(rows + 2));
  }

  // A command's rows go into the output pane in one edit.
  void aCommandsRowsAcrossThePageEnd() {
    TRichEdit& source = *f_->ui.RichEdit1;
    const int rows = RowsPastThePage(source, 30000);
    source.setPlainText(QStringLiteral("м\n").repeated(rows));
    f_->ui.Button7->click();
    QCOMPARE(f_->ui.RichEdit2->Lines().Count(), static_cast<std::size_t>(rows));
    QCOMPARE(f_->ui.RichEdit2->Lines().Strings(static_cast<std::size_t>(rows - 1)),
             QStringLiteral("т"));
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  // QTextEdit reckons a document's height as the height laid out times 100 over the percentage
  // laid out, in int: past 21,474,836 pixels the scroll range came out 0, the scroll bar went
  // and the whole text was laid out again. Empty rows, the most a pane holds, pass that.
  void aPaneTallerThanAnIntOfHundredthsScrollsToItsEnd() {
    TRichEdit& pane = *f_->ui.RichEdit1;
    const qreal row = TallLayoutGuard::kPageHeight / RowsPastThePage(pane, 0);
    const int rows = static_cast<int>(std::numeric_limits<int>::max() / 100 / row) + 50000;
    QVERIFY(static_cast<std::size_t>(rows) < pane.TextLimit());
    pane.setPlainText(QString(rows, u'\n'));
    LayOut(pane);
    QScrollBar& bar = *pane.verticalScrollBar();
    QVERIFY(bar.isVisible());
    QVERIFY(qAbs(bar.maximum() - (Height(pane) - pane.viewport()->height())) <= 1);
    bar.setValue(bar.maximum());
    QTextCursor end(pane.document());
    end.movePosition(QTextCursor::End);
    QVERIFY(pane.viewport()->rect().contains(pane.cursorRect(end)));
  }

  // The guard leaves Qt's own layout to the edits that cannot reach a page's end, so that a
  // key costs no layout of the whole text.
  void onlyEditsThatMayReachThePageEndAreGuarded_data() {
    // The row edited: counted from the top when `fromTop`, otherwise from the row that
    // passes the page's end.
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("guarded");
    QTest::newRow("a key at the top") << true << 10 << 1 << false;
    QTest::newRow("a key half way down") << true << 300000 << 1 << false;
    QTest::newRow("a key just above the page's end") << false << -10 << 1 << true;
    QTest::newRow("a key well below it") << false << 600 << 1 << false;
    QTest::newRow("a long paste at the top") << true << 10 << 800000 << true;
  }
  void onlyEditsThatMayReachThePageEndAreGuarded() {
    QFETCH(bool, fromTop);
    QFETCH(int, row);
    QFETCH(int, added);
    QFETCH(bool, guarded);
    TRichEdit& pane = *f_->ui.RichEdit1;
    const int number = fromTop ? row : RowsPastThePage(pane, row);
    pane.setPlainText(ShortRows(RowsPastThePage(pane, 1000)));
    LayOut(pane);
    const QTextBlock block = pane.document()->findBlockByNumber(number);
    const TallLayoutGuard guard(*pane.document(), QFontMetricsF(pane.font()).lineSpacing());
    QCOMPARE(guard.MayCrossAPage(block.position(), added), guarded);
  }
};

SLOVOKRUT_WINDOW_TEST_MAIN(TallPaneTest)
#include "window_tall_pane_test.moc"
