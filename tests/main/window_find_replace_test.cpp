// Find and replace: a fresh copy of the source rows in the output pane, every occurrence in
// any letter case replaced through the clipboard, the focus, the caret and the clipboard
// afterwards, and an end for every input.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>

#include "core/search/find_replace.h"
#include "form_fixture.h"
#include "main/commands/cp1251_edge.h"
#include "pane_by_pane.h"

namespace {

// What a user can see of the window after find and replace.
struct Outcome {
  // Output pane text, compared whole between the two ways of running the command.
  QString output;
  // Caret position counted from the start of the output pane; with no selection, selLength is 0
  // and this is the caret alone.
  std::size_t selStart;
  std::size_t selLength;
  // The focus starts in Edit3, so true means that the command itself moved it.
  bool outputFocused;
  QString clipboard;
  QStringList boxes;
};

}  // namespace

// Qt Test runs the private slots as tests and feeds a slot the rows of its namesake ending in
// _data. init() and cleanup() run around each row, so no row sees the panes, limits or focus that
// another left behind.
class FindReplaceTest : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so that init() can build a new form and cleanup() can destroy it between rows.
  std::unique_ptr<FormFixture> f_;

  // Fills the source pane and both edits, then clicks with a real mouse event, which needs the
  // window that init() has shown. Tests that check the focus call click() instead, since a mouse
  // press may move the focus by itself.
  void Run(const QString& source, const QString& find, const QString& replacement) {
    f_->ui.RichEdit1->setPlainText(source);
    f_->ui.Edit1->setText(find);
    f_->ui.Edit2->setText(replacement);
    QTest::mouseClick(f_->ui.Button1, Qt::LeftButton);
  }

 private slots:
  void init() {
    f_ = std::make_unique<FormFixture>();
    // A known earlier text lets a test tell a clipboard the command left alone from one it wrote.
    SetClipboard("прежнее");
    // Focus checks depend on an active window, as focusWidget() is null without one. A failure
    // here makes Qt Test skip the test body.
    QVERIFY(f_->Show());
  }
  void cleanup() { f_.reset(); }

  // Expected outputs end in a line break even where the source has none, because each copied row
  // gets its own; only an empty source gives no row and so no break.
  void replace_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("output");
    QTest::newRow("any letter case, inside words") << "Тарелка и плита"
                                                   << "та"
                                                   << "ляй"
                                                   << "ляйрелка и плиляй\n";
    // The search resumes early enough to join a replacement with what follows it: "аабб" becomes
    // "ааб", then "аа". Continuing after the replacement would stop at "ааб".
    QTest::newRow("text a replacement made is searched again") << "аабб"
                                                               << "аб"
                                                               << "а"
                                                               << "аа\n";
    QTest::newRow("shorter replacement") << "тата тут"
                                         << "та"
                                         << "т"
                                         << "тт тут\n";
    QTest::newRow("longer replacement") << "ТАТА"
                                        << "та"
                                        << "бубубу"
                                        << "бубубубубубу\n";
    // The replacement matches the find text when case is ignored, so searching it again would
    // never end. Each original occurrence is replaced just once.
    QTest::newRow("replacement holds the find text") << "та та"
                                                     << "та"
                                                     << "Та"
                                                     << "Та Та\n";
    QTest::newRow("replacement equals the find text") << "плита"
                                                      << "та"
                                                      << "та"
                                                      << "плита\n";
    // One occurrence gives one "татата"; the three inside it are not replaced in turn.
    QTest::newRow("replacement holds it twice") << "та"
                                                << "та"
                                                << "татата"
                                                << "татата\n";
    // Both cases of the letter match, and the replacement goes in as typed: the capital of "Ёлка"
    // is not carried over.
    QTest::newRow("Ё and ё") << "Ёлка, ёж"
                             << "ё"
                             << "е"
                             << "елка, еж\n";
    QTest::newRow("Latin letters") << "Abc aBC"
                                   << "bc"
                                   << "x"
                                   << "Ax ax\n";
    QTest::newRow("every line") << "та\nпусто\nТА\n"
                                << "та"
                                << "да"
                                << "да\nпусто\nда\n";
    QTest::newRow("no occurrence is a plain copy") << "мама\nпапа\n"
                                                   << "та"
                                                   << "ляй"
                                                   << "мама\nпапа\n";
    QTest::newRow("empty source stays empty") << ""
                                              << "та"
                                              << "ляй"
                                              << "";
    QTest::newRow("empty find text replaces nothing") << "та"
                                                      << ""
                                                      << "ляй"
                                                      << "та\n";
    // Deleting joins the neighbours: "Тарелка" loses its first two letters and "плита" its last
    // two.
    QTest::newRow("empty replacement deletes") << "Тарелка и плита"
                                               << "та"
                                               << ""
                                               << "релка и пли\n";
    // 144 passes a row, 5,760 in all: far more than the text has characters.
    const QString unsorted = QString(12, u'б') + QString(12, u'а') + "\n";
    // Each pass turns one "ба" into "аб", moving one "а" past one "б". Twelve of each need 12 × 12
    // = 144 such swaps before no "ба" is left.
    const QString sorted = QString(12, u'а') + QString(12, u'б') + "\n";
    QTest::newRow("ends after many passes") << unsorted.repeated(40) << "ба"
                                            << "аб" << sorted.repeated(40);
    QTest::newRow("outside the code page") << "😀та∑"
                                           << "та"
                                           << "ляй"
                                           << "😀ляй∑\n";
    // The emoji takes two UTF-16 units, so this match spans three. The second emoji has no "т"
    // after it and must survive whole.
    QTest::newRow("outside in find and replacement") << "😀та😀"
                                                     << "😀т"
                                                     << "∑"
                                                     << "∑а😀\n";
  }
  void replace() {
    QFETCH(QString, source);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, output);
    // Old text in the output pane shows that the command replaces the contents rather than
    // appending to them.
    f_->ui.RichEdit2->setPlainText("результаты прежних команд");
    Run(source, find, replacement);
    QCOMPARE(f_->Output(), output);
    QCOMPARE(f_->ui.RichEdit1->toPlainText(), source);
    QCOMPARE(f_->ui.Edit2->selectedText(), replacement);
    // An empty replacement leaves nothing to select and copy, so the clipboard keeps its earlier
    // text.
    QCOMPARE(Clipboard(), replacement.isEmpty() ? QStringLiteral("прежнее") : replacement);
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  // The source has no occurrence, yet the replacement still reaches the clipboard: copying does
  // not depend on finding anything.
  void clipboardHoldsReplacementAfterwards() {
    Run("ничего", "та", "ляй");
    QCOMPARE(Clipboard(), QStringLiteral("ляй"));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats().contains("text/plain"), true);
  }

  // Uses the find and replacement texts the form starts with, "та" and "ляй".
  void focusAndCaretAfterReplacing() {
    f_->ui.Edit3->setFocus();
    f_->ui.RichEdit1->setPlainText("та и та, кот");
    f_->ui.Button1->click();
    QCOMPARE(QApplication::focusWidget(), f_->ui.RichEdit2);
    QCOMPARE(f_->Output(), QStringLiteral("ляй и ляй, кот\n"));
    // The caret stands right after the last replacement: "ляй и ляй" is 3 + 3 + 3 = 9 characters,
    // with ", кот" behind it.
    QCOMPARE(f_->ui.RichEdit2->SelStart(), std::size_t{9});
    QCOMPARE(f_->ui.RichEdit2->SelLength(), std::size_t{0});
  }

  void noOccurrenceLeavesFocus() {
    f_->ui.Edit3->setFocus();
    f_->ui.RichEdit1->setPlainText("кот");
    f_->ui.Button1->click();
    QCOMPARE(QApplication::focusWidget(), f_->ui.Edit3);
    QCOMPARE(f_->Output(), QStringLiteral("кот\n"));
    // With nothing replaced, the caret stays at the end of the copied text.
    QCOMPARE(f_->ui.RichEdit2->SelStart(), f_->ui.RichEdit2->TextLength());
  }

  void wrappedSourceIsCopiedRowByRow() {
    const QString paragraph = ParagraphOfRows(*f_->ui.RichEdit1, 3);
    Run(paragraph, "да", "ДА");
    QString upper = paragraph;
    upper.replace(QStringLiteral("да"), QStringLiteral("ДА"));
    const QStringList lines = f_->Output().split('\n');
    // Three wrapped rows become three lines, and splitting after the final break adds an empty
    // fourth item.
    QCOMPARE(lines.size(), 4);
    // Joining the rows restores the paragraph without its wraps. This holds only while no "да" is
    // split between two rows.
    QCOMPARE(lines.mid(0, 3).join(QString()), upper);
  }

  void presetTexts() {
    QTest::mouseClick(f_->ui.Button1, Qt::LeftButton);
    QCOMPARE(f_->Output(),
             QStringLiteral("над рекой туман, рассвет:\nтихо спит осенний лес,\n"
                            "и над ним, как белый след,\nляйет Млечный путь небес.\n"));
    QCOMPARE(Clipboard(), QStringLiteral("ляй"));
  }

  void manyOccurrences() {
    // The find text is upper case and the source lower case, so all 900 matches rely on ignoring
    // case.
    QString source, output;
    for (int i = 0; i < 300; ++i) {
      source += "та-та та\n";
      output += "ляй-ляй ляй\n";
    }
    Run(source, "ТА", "ляй");
    QCOMPARE(f_->Output(), output);
  }

  void sameAsPaneByPane_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QString rows, rescans, outside;
    for (int i = 0; i < 1000; ++i) {
      // Every third row, starting with row 0, has the capital form, so both cases occur
      // throughout.
      rows += QStringLiteral("%1 мама мыла %2\n").arg(i % 3 ? "та" : "ТА").arg(i);
      // Each "аб" turned into "а" swallows one "б" and exposes the next, so a row takes four
      // passes to shrink from "ааабббб" to "ааа".
      rescans += QStringLiteral("ааабббб %1\n").arg(i);
      outside += QStringLiteral("😀та∑ %1\n").arg(i);
    }
    QTest::newRow("a thousand rows, longer") << rows << "та"
                                             << "ляй";
    QTest::newRow("a thousand rows, deleted") << rows << "та"
                                              << "";
    QTest::newRow("replacement holds the find text") << rows << "та"
                                                     << "Тата";
    QTest::newRow("each replacement searched again") << rescans << "аб"
                                                     << "а";
    QTest::newRow("outside the code page") << outside << "😀т"
                                           << "∑";
    QTest::newRow("no occurrence") << rows << "юю"
                                   << "ляй";
  }
  void sameAsPaneByPane() {
    QFETCH(QString, source);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    // Runs one command in a form of its own from identical starting conditions. The clipboard is
    // shared by the whole process, so it is reset here; otherwise the second run could inherit the
    // first one's text.
    const auto run = [&](const std::function<void(FormFixture&)>& command) {
      FormFixture f;
      SetClipboard("прежнее");
      // QVERIFY cannot be used here: on failure it returns without a value, and this lambda must
      // return an Outcome.
      if (!f.Show()) qFatal("the window was never activated");
      f.ui.RichEdit1->setPlainText(source);
      f.ui.Edit1->setText(find);
      f.ui.Edit2->setText(replacement);
      f.ui.Edit3->setFocus();
      command(f);
      return Outcome{f.Output(),
                     f.ui.RichEdit2->SelStart(),
                     f.ui.RichEdit2->SelLength(),
                     QApplication::focusWidget() == f.ui.RichEdit2,
                     Clipboard(),
                     f.boxes.texts};
    };
    const Outcome inMemory = run([](FormFixture& f) { f.ui.Button1->click(); });
    // The reference run repeats the steps on the real widgets: copy the rows, select and copy the
    // replacement, then let ReplaceAll work directly on the output pane.
    const Outcome paneByPane = run([&](FormFixture& f) {
      try {
        f.ui.RichEdit2->Lines().Assign(f.ui.RichEdit1->Lines());
        f.ui.Edit2->SetSelStart(0);
        f.ui.Edit2->SetSelLength(static_cast<std::size_t>(replacement.size()));
        f.ui.Edit2->CopyToClipboard();
        PaneByPane target(*f.ui.RichEdit2, find, replacement.isEmpty());
        slovokrut::ReplaceAll(target, slovokrut::PlanFor(Utf16View(find), Utf16View(replacement)));
      } catch (...) {
        // Errors go to a message box, so they end up in the compared boxes instead of aborting the
        // test.
        ShowException(std::current_exception());
      }
    });
    QCOMPARE(inMemory.output, paneByPane.output);
    QCOMPARE(inMemory.selStart, paneByPane.selStart);
    QCOMPARE(inMemory.selLength, paneByPane.selLength);
    QCOMPARE(inMemory.outputFocused, paneByPane.outputFocused);
    QCOMPARE(inMemory.clipboard, paneByPane.clipboard);
    QCOMPARE(inMemory.boxes, paneByPane.boxes);
    // Equality alone would also hold if both runs failed with the same message.
    QVERIFY(inMemory.boxes.isEmpty());
  }

  // An empty expected output marks a refusal. Three "ляй" need 12 characters, so 11 refuses and 12
  // passes; three "ляйляй" need 21. Shorter replacements fit a limit of 9, needing 6 with "т" and
  // 3 when deleting.
  void resultPastTheLimitIsRefusedUntouched_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("output");
    // "та та та" and its break are 9 characters in the pane; each "ляй" adds one.
    QTest::newRow("one past the limit") << 11 << "ляй"
                                        << "";
    QTest::newRow("exactly to the limit") << 12 << "ляй"
                                          << "ляй ляй ляй\n";
    QTest::newRow("far past the limit") << 13 << "ляйляй"
                                        << "";
    QTest::newRow("source exactly at the limit") << 9 << "ляй"
                                                 << "";
    QTest::newRow("shorter, source at the limit") << 9 << "т"
                                                  << "т т т\n";
    QTest::newRow("deleting, source at the limit") << 9 << ""
                                                   << "  \n";
  }
  void resultPastTheLimitIsRefusedUntouched() {
    QFETCH(int, limit);
    QFETCH(QString, replacement);
    QFETCH(QString, output);
    const QString earlier = QStringLiteral("прежнее");
    f_->ui.RichEdit2->SetTextLimit(static_cast<std::size_t>(limit));
    // Seven characters, which fit even the smallest limit used, 9.
    f_->ui.RichEdit2->setPlainText(earlier);
    Run("та та та", "та", replacement);
    if (!output.isEmpty()) {
      QCOMPARE(f_->Output(), output);
      QVERIFY(f_->boxes.texts.isEmpty());
      return;
    }
    QCOMPARE(f_->boxes.texts.size(), 1);
    const QString& text = f_->boxes.texts[0];
    QVERIFY2(text.startsWith(QStringLiteral("Замены не выполнены, поле вывода осталось прежним")),
             qPrintable(text));
    // The match stops at the word's stem because its ending changes with the number.
    QVERIFY(text.contains(QStringLiteral("не больше %1 символ").arg(limit)));
    QVERIFY(text.endsWith(u'.'));
    // A refusal leaves not even the plain copy of the source in the output pane.
    QCOMPARE(f_->Output(), earlier);
    QVERIFY(QApplication::focusWidget() != f_->ui.RichEdit2);
    QCOMPARE(f_->ui.RichEdit1->toPlainText(), QStringLiteral("та та та"));
  }

  // The text grows by two characters a pass: "ааб", "аббаа", "ббаабаа".
  void replacementThatGrowsForeverIsGivenUp() {
    // Every "ббаа" puts an "а" before the next "б", so the passes would never end.
    Run("ааб", "аб", "ббаа");
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY(f_->boxes.texts[0].startsWith(QStringLiteral("Замена остановлена после")));
    QVERIFY(
        f_->boxes.texts[0].contains(QStringLiteral("каждая замена снова создаёт искомый текст")));
    // The source began with "аа", so this shows that the passes made before giving up stay in the
    // pane, unlike a refusal over the limit.
    QVERIFY(f_->Output().startsWith(QStringLiteral("бб")));
    QCOMPARE(Clipboard(), QStringLiteral("ббаа"));
  }

  // Here the plain copy itself does not fit: "раз" and its break take 4 of 6 characters, and "два"
  // would make 7. The first row stays, and the clipboard is untouched because the replacement is
  // copied only after all rows are in.
  void sourceTooLongForOutputLeavesClipboard() {
    f_->ui.RichEdit2->SetTextLimit(6);
    Run("раз\nдва\nтри", "та", "ляй");
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY(f_->boxes.texts[0].startsWith(QStringLiteral("RichEdit line insertion error. ")));
    QVERIFY(f_->boxes.texts[0].contains(QStringLiteral("не больше 6 символов")));
    QCOMPARE(f_->Output(), QStringLiteral("раз\n"));
    QCOMPARE(Clipboard(), QStringLiteral("прежнее"));
  }
};

// The class has Q_OBJECT inside a .cpp, so the .moc include below must stay after it for its
// meta-object code to be built.
SLOVOKRUT_WINDOW_TEST_MAIN(FindReplaceTest)
#include "window_find_replace_test.moc"
