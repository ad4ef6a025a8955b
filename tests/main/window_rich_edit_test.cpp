// The rich text pane: its line list (rows as laid out, the append rule, copying lines), its
// text limit, its selection and its paste.

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>

#include "pane_fixture.h"
#include "window_test_main.h"

// Drives a single TRichEdit without the main form, through its Lines() list, its text limit, its
// selection and real key presses. Each row gets its own PaneFixture and error box recorder from
// init. Most tests set the text, act through Lines() or the keyboard, then compare the line list
// or the plain text. Line breaks count towards the limit, which explains most of the numbers in
// the tables. Refusal takes three forms: Add and Assign throw TextLimitExceeded, a paste shows one
// error box, and typing just stops.
class RichEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PaneFixture> f_;
  std::optional<ShownErrorBoxes> boxes_;

 private slots:
  void init() {
    f_ = std::make_unique<PaneFixture>();
    boxes_.emplace();
  }
  void cleanup() {
    // The pane goes first, while the recorder is still there to catch a box shown during its
    // destruction.
    f_.reset();
    boxes_.reset();
  }

  void lines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty pane has no lines") << "" << QStringList{};
    QTest::newRow("one line without break") << "мама" << QStringList{"мама"};
    // The document has a second, empty paragraph after the final break, but the list leaves it
    // out. In the same way "\n\n" makes three paragraphs and two lines.
    QTest::newRow("final break adds no line") << "мама\n" << QStringList{"мама"};
    QTest::newRow("lone break is one empty line") << "\n" << QStringList{""};
    QTest::newRow("two breaks are two empty lines") << "\n\n" << QStringList{"", ""};
    QTest::newRow("empty row in the middle counts") << "а\n\nб\n" << QStringList{"а", "", "б"};
    // U+2028 starts a new row without starting a new paragraph, so the list has to follow rows and
    // not paragraphs. The separator is not part of either line.
    QTest::newRow("soft break ends a row")
        << QString("а") + QChar::LineSeparator + "б" << QStringList{"а", "б"};
  }
  void lines() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    f_->pane->setPlainText(text);
    QCOMPARE(f_->Lines(), lines);
  }

  void wrappedParagraphIsOneLinePerRow_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("two rows") << 2;
    QTest::newRow("three rows") << 3;
    QTest::newRow("ten rows") << 10;
  }
  void wrappedParagraphIsOneLinePerRow() {
    QFETCH(int, rows);
    const QString paragraph = ParagraphOfRows(*f_->pane, rows);
    f_->pane->setPlainText(paragraph + "\nконец\n");
    const QStringList lines = f_->Lines();
    // The wrapped paragraph gives one line for each row and «конец» adds one, so three rows make
    // four lines. The final break adds none.
    QCOMPARE(lines.size(), rows + 1);
    // Joined without a separator the rows give back the paragraph, so the spaces at which it wraps
    // must stay in the lines.
    QCOMPARE(lines.mid(0, rows).join(QString()), paragraph);
    QCOMPARE(lines.back(), QStringLiteral("конец"));
    for (const QString& line : lines) QVERIFY(!line.contains(QChar::ParagraphSeparator));
  }

  void rowsOfHiddenPaneMatchShownPane() {
    // Enough text for the scroll bar, which narrows the width the text wraps at.
    QString text;
    for (int i = 0; i < 40; ++i) text += ParagraphOfRows(*f_->pane, 2) + "\n";
    f_->pane->setPlainText(text);
    // The lines are read before the window is shown, so the pane has to lay out its text while
    // hidden and already allow for the scroll bar.
    const QStringList hidden = f_->Lines();
    f_->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f_->window.get()));
    QStringList shown;
    // Collects the rows from Qt's own layout, a source independent of Lines(), so that the
    // comparison does not test the list against itself.
    for (QTextBlock b = f_->pane->document()->begin(); b.isValid(); b = b.next()) {
      for (int i = 0; i < b.layout()->lineCount(); ++i) {
        const QTextLine line = b.layout()->lineAt(i);
        shown << b.text().mid(line.textStart(), line.textLength());
      }
    }
    shown.removeLast();  // the empty row after the final break
    QVERIFY(f_->pane->verticalScrollBar()->isVisible());
    QCOMPARE(hidden, shown);
    QCOMPARE(f_->Lines(), shown);
  }

  void lineListFollowsEveryChange() {
    f_->pane->setPlainText("раз\nдва\n");
    // The list is read between the changes on purpose: rows remembered from an earlier read would
    // show up as wrong answers further on.
    QCOMPARE(f_->pane->Lines().Count(), std::size_t{2});
    f_->pane->Lines().Add("три");
    QCOMPARE(f_->Lines(), (QStringList{"раз", "два", "три"}));
    QTextCursor cursor(f_->pane->document());
    // After Add the text ends with a break, so the cursor stands in an empty last paragraph and
    // «четыре» becomes a fourth line without a break of its own.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("четыре");
    QCOMPARE(f_->Lines(), (QStringList{"раз", "два", "три", "четыре"}));
    f_->pane->setPlainText(ParagraphOfRows(*f_->pane, 2));
    QCOMPARE(f_->pane->Lines().Count(), std::size_t{2});
    // An edit inside the paragraph whose rows were read last shows in its rows.
    QVERIFY(f_->pane->Lines().Strings(1).startsWith(u'д') ||
            f_->pane->Lines().Strings(1).startsWith(u'н'));
    cursor.setPosition(0);
    cursor.deleteChar();
    cursor.insertText(QStringLiteral("Ж"));
    QVERIFY(f_->pane->Lines().Strings(0).startsWith(QStringLiteral("Жа ")));
    // A narrower pane lays the same text out over more rows.
    f_->pane->resize(110, 377);
    QVERIFY(f_->pane->Lines().Count() > 2);
  }

  void add_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty pane") << "" << QStringList{"а"} << "а\n";
    QTest::newRow("empty line into empty pane") << "" << QStringList{""} << "\n";
    QTest::newRow("text ending with break") << "x\n" << QStringList{"а", "б"} << "x\nа\nб\n";
    // The ending of the existing text decides where the break goes. After "x" the break comes
    // before the new line and none follows it; an empty pane or a text ending with a break gets
    // the line and then a break.
    QTest::newRow("typed text without break") << "x" << QStringList{"а"} << "x\nа";
    QTest::newRow("typed text then two lines") << "x" << QStringList{"а", "б"} << "x\nа\nб";
    // The empty line leaves an empty last row, which the next line fills.
    QTest::newRow("empty line after text without break") << "x" << QStringList{"", "б"} << "x\nб\n";
  }
  void add() {
    QFETCH(QString, before);
    QFETCH(QStringList, added);
    QFETCH(QString, after);
    f_->pane->setPlainText(before);
    // In the last row "x" and an empty line give "x\n". That text now ends with a break, so «б»
    // follows the other rule and the result is "x\nб\n".
    for (const QString& line : added) f_->pane->Lines().Add(line);
    QCOMPARE(f_->pane->toPlainText(), after);
  }

  void addTakesNoFormatting() {
    f_->pane->setHtml("<b>жирный</b>");
    f_->pane->Lines().Add("простой");
    const QTextBlock last = f_->pane->document()->lastBlock();
    QCOMPARE(last.text(), QStringLiteral("простой"));
    // Text inserted at the end of a bold run takes over its format unless told otherwise, so Add
    // has to set a plain one.
    QCOMPARE(last.begin().fragment().charFormat().fontWeight(), int(QFont::Normal));
  }

  void addPastLimitFails_data() {
    QTest::addColumn<int>("existing");
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("fits");
    // An empty pane takes the text and its break.
    QTest::newRow("exactly to the limit") << 0 << 9 << true;
    QTest::newRow("one past the limit") << 0 << 10 << false;
    // The break counts as one character: 4 + 1 + 5 = 10 just fits, and 4 + 1 + 6 = 11 does not. In
    // an empty pane it follows the line, so 9 + 1 fits and 10 + 1 does not.
    QTest::newRow("onto text, to the limit") << 4 << 5 << true;
    QTest::newRow("onto text, past the limit") << 4 << 6 << false;
  }
  void addPastLimitFails() {
    QFETCH(int, existing);
    QFETCH(int, added);
    QFETCH(bool, fits);
    f_->pane->SetTextLimit(10);
    f_->pane->setPlainText(QString(existing, u'а'));
    const QString before = f_->pane->toPlainText();
    if (fits) {
      f_->pane->Lines().Add(QString(added, u'б'));
      QVERIFY(f_->pane->TextLength() <= 10);
      return;
    }
    try {
      f_->pane->Lines().Add(QString(added, u'б'));
      QFAIL("the append went through");
    } catch (const TextLimitExceeded& e) {
      // The system's own words, then the user's: what happened and what to do.
      const QString message = QString::fromUtf8(e.what());
      QVERIFY2(message.startsWith(QStringLiteral("RichEdit line insertion error. Поле вывода ")),
               qPrintable(message));
      QVERIFY(message.contains(QStringLiteral("не больше 10 символов")));
      QVERIFY(message.contains(QStringLiteral("удалите")));
    }
    // A refused append leaves nothing behind, neither part of the line nor its break.
    QCOMPARE(f_->pane->toPlainText(), before);
  }

  void defaultLimitHoldsTwoMebicharactersAndNoMore() {
    QCOMPARE(kRichEditTextLimit, std::size_t{2097152});
    QCOMPARE(f_->pane->TextLimit(), kRichEditTextLimit);
    // Five characters are left: one for the break before the new line and four for «бвгд». The
    // pane is then full, and even an empty line is refused, because it needs a break.
    f_->pane->setPlainText(QString(static_cast<qsizetype>(kRichEditTextLimit) - 5, u'а'));
    f_->pane->Lines().Add("бвгд");
    QCOMPARE(f_->pane->TextLength(), kRichEditTextLimit);
    QVERIFY_THROWS_EXCEPTION(TextLimitExceeded, f_->pane->Lines().Add(""));
    QCOMPARE(f_->pane->TextLength(), kRichEditTextLimit);
  }

  void assignCopiesRowsAsLines() {
    PaneFixture source;
    const QString paragraph = ParagraphOfRows(*source.pane, 3);
    // Underlining leaves the rows as they are; an italic may be narrower than the upright.
    source.pane->setHtml("<u>" + paragraph + "</u><p>второй</p>");
    f_->pane->setPlainText("старое, без перевода строки");
    // Assign replaces the old text and gives each row of the source a line of its own, so three
    // wrapped rows and «второй» make four lines. It copies no underlining and leaves the cursor at
    // the end with nothing selected.
    f_->pane->Lines().Assign(source.pane->Lines());
    const QStringList lines = f_->Lines();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.mid(0, 3).join(QString()), paragraph);
    QCOMPARE(lines[3], QStringLiteral("второй"));
    QVERIFY(f_->pane->toPlainText().endsWith(QStringLiteral("второй\n")));
    QCOMPARE(f_->pane->SelLength(), std::size_t{0});
    QCOMPARE(f_->pane->SelStart(), f_->pane->TextLength());
    QVERIFY(!f_->pane->document()->begin().begin().fragment().charFormat().fontUnderline());
  }

  void assignKeepsLinesThatFitAndFails() {
    PaneFixture source;
    source.pane->setPlainText("раз\nдва\nтри\n");
    // «раз» and «два» with their breaks take 4 + 4 = 8 characters, exactly the limit. «три» fails,
    // and the lines copied before it stay, so a failed Assign leaves a partial copy and not the
    // old text.
    f_->pane->SetTextLimit(8);
    QVERIFY_THROWS_EXCEPTION(TextLimitExceeded, f_->pane->Lines().Assign(source.pane->Lines()));
    QCOMPARE(f_->pane->toPlainText(), QStringLiteral("раз\nдва\n"));
  }

  void selectionByStartAndLength() {
    f_->pane->setPlainText("раз\nдва");
    // Positions count the break as one character, so 4 is the start of «два». Setting the start
    // drops the selection, so the length has to be set after it.
    f_->pane->SetSelStart(4);
    QCOMPARE(f_->pane->SelStart(), std::size_t{4});
    QCOMPARE(f_->pane->SelLength(), std::size_t{0});
    f_->pane->SetSelLength(3);
    QCOMPARE(f_->pane->textCursor().selectedText(), QStringLiteral("два"));
    QCOMPARE(f_->pane->TextLength(), std::size_t{7});
  }

  void userPasteCountsWhatThePaneWillHold_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");
    // Onto "та" at its end; the pane holds one break for each line ending.
    QTest::newRow("past the limit") << 5 << "длинный текст"
                                    << "та" << true;
    QTest::newRow("exactly to the limit") << 5 << "абв"
                                          << "таабв" << false;
    QTest::newRow("one past the limit") << 5 << "абвг"
                                        << "та" << true;
    QTest::newRow("CRLF is one break") << 6 << "а\r\nб\r\n"
                                       << "таа\nб\n"
                                       << false;
    QTest::newRow("lone CR is one break") << 5 << "а\rб"
                                          << "таа\nб" << false;
    // The pasted text has six characters, but each CRLF becomes one break, leaving four. With the
    // two of «та» that makes 6, which fits a limit of 6 and not one of 5. A paste that does not
    // fit is refused whole, not cut to size.
    QTest::newRow("CRLF past the limit") << 5 << "а\r\nб\r\n"
                                         << "та" << true;
  }
  void userPasteCountsWhatThePaneWillHold() {
    QFETCH(int, limit);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    f_->pane->SetTextLimit(static_cast<std::size_t>(limit));
    f_->pane->setPlainText("та");
    SetClipboard(pasted);
    f_->window->show();
    QVERIFY(QTest::qWaitForWindowActive(f_->window.get()));
    f_->pane->setFocus();
    // Setting the text leaves the cursor at its start, so it has to be moved for the paste to land
    // after «та».
    f_->pane->moveCursor(QTextCursor::End);
    QTest::keyClick(f_->pane, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f_->pane->toPlainText(), after);
    QVERIFY(f_->pane->TextLength() <= static_cast<std::size_t>(limit));
    QCOMPARE(boxes_->texts.size(), refused ? 1 : 0);
    if (refused) {
      // The word is cut before its ending, which changes with the number in Russian, so the check
      // holds for each limit in the table.
      QVERIFY(boxes_->texts[0].contains(QStringLiteral("не больше %1 символ").arg(limit)));
    }
  }

  void typingIntoFullPaneIsRefused() {
    f_->pane->SetTextLimit(3);
    f_->pane->setPlainText("та");
    f_->window->show();
    QVERIFY(QTest::qWaitForWindowActive(f_->window.get()));
    f_->pane->setFocus();
    f_->pane->moveCursor(QTextCursor::End);
    QTest::keyClicks(f_->pane, "xyz");
    // There is room for one more character, so "x" goes in and "y" and "z" are dropped. Unlike a
    // refused paste, this shows no box, which would otherwise appear at each key press.
    QCOMPARE(f_->pane->toPlainText(), QStringLiteral("таx"));
    QVERIFY(boxes_->texts.isEmpty());
  }

  void selectionIsHiddenWithoutFocus() {
    const QPalette colours = f_->pane->palette();
    // Without the focus Qt draws a text pane's selection in the Inactive colours. Making them
    // equal to the ordinary background and text hides the selection without dropping it, while the
    // Active pair has to stay distinct.
    QCOMPARE(colours.brush(QPalette::Inactive, QPalette::Highlight),
             colours.brush(QPalette::Inactive, QPalette::Base));
    QCOMPARE(colours.brush(QPalette::Inactive, QPalette::HighlightedText),
             colours.brush(QPalette::Inactive, QPalette::Text));
    QVERIFY(colours.brush(QPalette::Active, QPalette::Highlight) !=
            colours.brush(QPalette::Active, QPalette::Base));
  }
};

SLOVOKRUT_WINDOW_TEST_MAIN(RichEditTest)
#include "window_rich_edit_test.moc"
