// The transformation buttons: each source row becomes one appended output row, insertions
// trace into Edit7, the hidden preview fills Edit4 and Edit6, characters outside code page
// 1251 pass through, and every refusal reaches the error box.

#include <QScrollBar>
#include <QTextCursor>
#include <functional>

#include "form_fixture.h"

namespace {

// Looks the button up by its object name from main.ui, so that data rows can name it as a string.
// An unknown name gives null, and the callers use the result without a check.
TButton* ButtonNamed(Ui::TForm1& ui, const QString& name) {
  return ui.ClientArea->findChild<TButton*>(name);
}

}  // namespace

// The tests drive a real main window through its widgets: they fill the boxes, click a button,
// then read the output pane, the trace in Edit7 and the recorded error boxes.
class CommandsTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt for each test row, because output, trace and recorded boxes pile up within one window.
  std::unique_ptr<FormFixture> f_;

 private slots:
  void init() { f_ = std::make_unique<FormFixture>(); }
  void cleanup() { f_.reset(); }

  // A trace lists the letters at which something was inserted, each after a space. The four
  // swapping games insert nothing and leave it empty.
  void batch_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("trace");
    // After each vowel the syllable goes in with its last letter replaced by that vowel: «гу»
    // after а becomes «га», so «наша» gives «на» + «га» + «ша» + «га».
    QTest::newRow("По-большому") << "Button3"
                                 << "гу"
                                 << "наша\n"
                                 << "нагашага\n"
                                 << " а а";
    // Here the syllable is kept whole and the vowel is repeated behind it: «на» + «с» + «а», then
    // «ша» + «с» + «а».
    QTest::newRow("vowel echo") << "Button4"
                                << "с"
                                << "наша\n"
                                << "насашаса\n"
                                << " а а";
    // The same with consonants: н, «у», н again, then the untouched а. The trace names the
    // consonants.
    QTest::newRow("consonant echo") << "Button5"
                                    << "у"
                                    << "наша\n"
                                    << "нунашуша\n"
                                    << " н ш";
    // An empty syllable has no last letter to replace, so nothing is inserted, yet the vowels are
    // still traced.
    QTest::newRow("По-большому, empty syllable") << "Button3"
                                                 << ""
                                                 << "наша"
                                                 << "наша\n"
                                                 << " а а";
    // Unlike the row above, this game still repeats the vowel when the syllable is empty, so each
    // vowel comes out doubled.
    QTest::newRow("vowel echo, empty syllable") << "Button4"
                                                << ""
                                                << "наша"
                                                << "наашаа\n"
                                                << " а а";
    QTest::newRow("consonant echo, empty syllable") << "Button5"
                                                    << ""
                                                    << "наша"
                                                    << "ннашша\n"
                                                    << " н ш";
    // The inserted vowel copies the case of the one before it, while the syllable's own г stays
    // small.
    QTest::newRow("capitals keep their case") << "Button3"
                                              << "гу"
                                              << "ОНА"
                                              << "ОгОНАгА\n"
                                              << " О А";
    QTest::newRow("no Russian letters") << "Button3"
                                        << "гу"
                                        << "abc 123!"
                                        << "abc 123!\n"
                                        << "";
    // The trace runs on across the rows of one command: а from «да», then е from «нет».
    QTest::newRow("every line") << "Button4"
                                << "с"
                                << "да\nнет\n"
                                << "даса\nнесет\n"
                                << " а е";
    // An empty row between others yields an empty output row, but the break that ends the text
    // does not count as a further row.
    QTest::newRow("empty row in the middle") << "Button7"
                                             << ""
                                             << "а\n\nб\n"
                                             << "я\n\nю\n"
                                             << "";
    QTest::newRow("empty source appends nothing") << "Button3"
                                                  << "гу"
                                                  << ""
                                                  << ""
                                                  << "";
    QTest::newRow("pair swap") << "Button6"
                               << ""
                               << "мама"
                               << "ряря\n"
                               << "";
    // In the alphabet of 33 letters, place n goes to place 34 - n: а (1) to я (33), б to ю, в to
    // э. The letter п is 17th, the middle one, and maps to itself in either case.
    QTest::newRow("alphabet reverse") << "Button7"
                                      << ""
                                      << "абв Пп"
                                      << "яюэ Пп\n"
                                      << "";
    QTest::newRow("vowel swap") << "Button8"
                                << ""
                                << "мама"
                                << "мямя\n"
                                << "";
    // The consonant swap turns м into р and leaves the vowels; the pair swap above changes both
    // and gives «ряря».
    QTest::newRow("consonant swap") << "Button9"
                                    << ""
                                    << "мама"
                                    << "рара\n"
                                    << "";
  }
  // The syllable goes into all three syllable boxes, since Button3 reads Edit3, Button4 reads
  // Edit8 and Button5 reads Edit9; a row then needs to name its button only. click() works on a
  // window that was never shown.
  void batch() {
    QFETCH(QString, button);
    QFETCH(QString, syllable);
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(QString, trace);
    f_->ui.Edit3->setText(syllable);
    f_->ui.Edit8->setText(syllable);
    f_->ui.Edit9->setText(syllable);
    f_->ui.RichEdit1->setPlainText(source);
    ButtonNamed(f_->ui, button)->click();
    QCOMPARE(f_->Output(), output);
    // Edit7 starts out holding the text «Edit7», and the trace is added behind it, so the
    // comparison includes that prefix.
    QCOMPARE(f_->ui.Edit7->text(), "Edit7" + trace);
    QCOMPARE(f_->ui.RichEdit1->toPlainText(), source);
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  // Output and trace both grow from click to click. Button7 adds a row but no letters, so four
  // vowels remain from the two insertions.
  void repeatedClicksAccumulate() {
    f_->ui.RichEdit1->setPlainText("наша");
    f_->ui.Button3->click();
    f_->ui.Button3->click();
    f_->ui.Button7->click();
    QCOMPARE(f_->Output(), QStringLiteral("нагашага\nнагашага\nсяжя\n"));
    QCOMPARE(f_->ui.Edit7->text(), QStringLiteral("Edit7 а а а а"));
  }

  // If the pane's text does not end with a break, the new row gets one in front and none behind.
  // The text then again ends without a break, and the second click repeats the pattern.
  void appendsAfterTypedTextWithoutBreak() {
    f_->ui.RichEdit1->setPlainText("наша");
    f_->ui.RichEdit2->setPlainText("своё");
    f_->ui.Button3->click();
    QCOMPARE(f_->Output(), QStringLiteral("своё\nнагашага"));
    f_->ui.Button3->click();
    QCOMPARE(f_->Output(), QStringLiteral("своё\nнагашага\nнагашага"));
  }

  // The empty first result adds just the break that «своё» lacked. The text now ends with a break,
  // so «пявя» follows directly and takes its own break behind it.
  void emptyResultAfterTypedTextLeavesNoGap() {
    f_->ui.RichEdit1->setPlainText("\nнаша\n");
    f_->ui.RichEdit2->setPlainText("своё");
    f_->ui.Button6->click();
    QCOMPARE(f_->Output(), QStringLiteral("своё\nпявя\n"));
  }

  // Rows are what the pane shows after wrapping, not paragraphs: a text without a single break
  // must give three output rows.
  void wrappedParagraphGivesOneLinePerRow() {
    const QString paragraph = ParagraphOfRows(*f_->ui.RichEdit1, 3);
    f_->ui.RichEdit1->setPlainText(paragraph);
    QStringList rows;
    for (std::size_t i = 0; i < f_->ui.RichEdit1->Lines().Count(); ++i) {
      rows << f_->ui.RichEdit1->Lines().Strings(i);
    }
    // Makes sure that the paragraph really wraps into three rows; with a single row the test would
    // say nothing about wrapping.
    QCOMPARE(rows.size(), 3);
    f_->ui.Button8->click();
    // Vowel swap turns а into я and leaves д, н, у's partner ю.
    QStringList expected;
    // The paragraph consists of «да» and «ну», so these two replacements cover every vowel in it.
    // The row is taken by value because replace() changes it in place.
    for (QString row : rows) expected << row.replace(u'а', u'я').replace(u'у', u'ю');
    QCOMPARE(f_->Output(), expected.join('\n') + '\n');
  }

  // With no rows to work on, the command must leave earlier values alone. The 77 is a marker that
  // would be lost if the step box were written.
  void emptySourceLeavesTraceAndStep() {
    f_->ui.RichEdit1->clear();
    f_->ui.Edit6->setText("77");
    f_->ui.Button4->click();
    QCOMPARE(f_->Output(), QString());
    QCOMPARE(f_->ui.Edit7->text(), QStringLiteral("Edit7"));
    QCOMPARE(f_->ui.Edit6->text(), QStringLiteral("77"));
  }

  // The preview shows the step of its own insertion, whatever insertion ran before it.
  void previewShowsItsOwnStep() {
    f_->ui.Edit6->setText("77");
    f_->ui.RichEdit1->setPlainText("наша");
    // With «абв» this run inserts four characters at each vowel, the syllable and the vowel. The
    // preview with «гу» inserts two, so a step left over from here could not pass for the expected
    // 2.
    f_->ui.Edit8->setText("абв");
    f_->ui.Button4->click();
    // The batch button traces into Edit7 but does not write its step to Edit6; the marker stays
    // until the preview runs.
    QCOMPARE(f_->ui.Edit6->text(), QStringLiteral("77"));
    f_->ui.Edit3->setText("гу");
    f_->ui.Button2->click();
    QCOMPARE(f_->ui.Edit6->text(), QStringLiteral("2"));
  }

  // The preview works on the line in Edit5 and puts its result into Edit4. The step in Edit6 is
  // the number of characters inserted at a vowel: 2 for «гу», 0 for an empty syllable.
  void preview_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("trace");
    QTest::newRow("with syllable") << "наша"
                                   << "гу"
                                   << "нагашага"
                                   << "2"
                                   << " а а";
    QTest::newRow("empty syllable") << "наша"
                                    << ""
                                    << "наша"
                                    << "0"
                                    << " а а";
    // The step comes from the syllable and not from the line: it is 2 even though no vowel was
    // found and nothing was inserted.
    QTest::newRow("no letters") << "123"
                                << "гу"
                                << "123"
                                << "2"
                                << "";
    QTest::newRow("outside the code page") << "😀на∑"
                                           << "гу"
                                           << "😀нага∑"
                                           << "2"
                                           << " а";
  }
  void preview() {
    QFETCH(QString, line);
    QFETCH(QString, syllable);
    QFETCH(QString, result);
    QFETCH(QString, step);
    QFETCH(QString, trace);
    f_->ui.Edit5->setText(line);
    f_->ui.Edit3->setText(syllable);
    // Old text in the result box has to be replaced; a result appended to it would fail the
    // comparison.
    f_->ui.Edit4->setText("прежнее");
    f_->ui.Button2->click();
    QCOMPARE(f_->ui.Edit4->text(), result);
    QCOMPARE(f_->ui.Edit6->text(), step);
    QCOMPARE(f_->ui.Edit7->text(), "Edit7" + trace);
    // The preview shares the trace with the batch buttons but must not add a row to the output
    // pane.
    QCOMPARE(f_->Output(), QString());
    QVERIFY(!f_->ui.Button2->isVisible() && !f_->ui.Edit4->isVisible());
  }

  // Nothing is filled in, so this pins the texts that main.ui puts into the boxes. The result is
  // «над рекой туман, рассвет» with г and the repeated vowel after each vowel; changing those
  // presets changes it.
  void presetPreviewRow() {
    f_->ui.Button2->click();
    QCOMPARE(f_->ui.Edit4->text(), QStringLiteral("нагад регекогой тугумаган, рагассвегет"));
    QCOMPARE(f_->ui.Edit6->text(), QStringLiteral("2"));
  }

  void traceGrowsPastEditBoxDefaultLimit() {
    // Qt's line edit cuts its text at 32767 characters by default. With 40000 already in the box,
    // a limit left at that value would cut the earlier text and lose the new letters.
    const QString earlier(40000, u'x');
    f_->ui.Edit7->setText(earlier);
    f_->ui.RichEdit1->setPlainText("наша");
    f_->ui.Button3->click();
    QCOMPARE(f_->ui.Edit7->text(), earlier + " а а");
  }

  // The source has an emoji (two UTF-16 units), the sign ∑ and a row holding just U+0100, none of
  // them in code page 1251. The Russian letters around them must still be transformed.
  void outsideCodePageSurvives_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("output");
    QTest::newRow("По-большому") << "Button3"
                                 << "😀нага ∑ шага\n\u0100\n";
    QTest::newRow("vowel echo") << "Button4"
                                << "😀наса ∑ шаса\n\u0100\n";
    QTest::newRow("consonant echo") << "Button5"
                                    << "😀нуна ∑ шуша\n\u0100\n";
    QTest::newRow("pair swap") << "Button6"
                               << "😀пя ∑ вя\n\u0100\n";
    QTest::newRow("alphabet reverse") << "Button7"
                                      << "😀ся ∑ жя\n\u0100\n";
    QTest::newRow("vowel swap") << "Button8"
                                << "😀ня ∑ шя\n\u0100\n";
    QTest::newRow("consonant swap") << "Button9"
                                    << "😀па ∑ ва\n\u0100\n";
  }
  void outsideCodePageSurvives() {
    QFETCH(QString, button);
    QFETCH(QString, output);
    f_->ui.RichEdit1->setPlainText("😀на ∑ ша\n\u0100\n");
    ButtonNamed(f_->ui, button)->click();
    QCOMPARE(f_->Output(), output);
    // A lossy conversion to the code page would typically put a question mark in place of such a
    // character, and the source has none of its own.
    QVERIFY(!f_->Output().contains(u'?'));
  }

  // U+0000 is one more character of its row: nothing after it is lost, in any game.
  void aZeroCharacterEndsNoRow_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("trace");
    // «туман» stands twice in the first row and а ends the third, so the trace is у а, у а and
    // then а. A row cut at its zero character would lose the second pair.
    QTest::newRow("По-большому") << "Button3"
                                 << "гу"
                                 << "тугумаган"
                                 << "ага"
                                 << " у а у а а";
    QTest::newRow("vowel echo") << "Button4"
                                << "с"
                                << "тусумасан"
                                << "аса"
                                << " у а у а а";
    // The single а in the last row is no consonant, so it comes back unchanged and adds nothing to
    // the trace.
    QTest::newRow("consonant echo") << "Button5"
                                    << "у"
                                    << "тутумуманун"
                                    << "а"
                                    << " т м н т м н";
    QTest::newRow("pair swap") << "Button6"
                               << ""
                               << "кюряп"
                               << "я"
                               << "";
    QTest::newRow("alphabet reverse") << "Button7"
                                      << ""
                                      << "млтяс"
                                      << "я"
                                      << "";
    QTest::newRow("vowel swap") << "Button8"
                                << ""
                                << "тюмян"
                                << "я"
                                << "";
    QTest::newRow("consonant swap") << "Button9"
                                    << ""
                                    << "курап"
                                    << "а"
                                    << "";
  }
  void aZeroCharacterEndsNoRow() {
    QFETCH(QString, button);
    QFETCH(QString, syllable);
    QFETCH(QString, word);
    QFETCH(QString, letter);
    QFETCH(QString, trace);
    for (TEdit* box : {f_->ui.Edit3, f_->ui.Edit8, f_->ui.Edit9}) box->setText(syllable);
    // Built from a QChar because a zero inside an ordinary string literal would be taken for its
    // end.
    const QString zero(QChar(u'\0'));
    // Three places for the zero: between two words, alone in its row, and doubled in front of a
    // letter.
    const QString source = "туман" + zero + "туман\n" + zero + "\n" + zero + zero + "а\n";
    f_->ui.RichEdit1->setPlainText(source);
    ButtonNamed(f_->ui, button)->click();
    QCOMPARE(f_->Output(), word + zero + word + "\n" + zero + "\n" + zero + zero + letter + "\n");
    QCOMPARE(f_->ui.Edit7->text(), "Edit7" + trace);
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  // Each row pairs a button with the box its syllable comes from; the preview shares Edit3 with
  // Button3.
  void syllableOutsideCodePageIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::newRow("По-большому") << "Button3"
                                 << "Edit3";
    QTest::newRow("vowel echo") << "Button4"
                                << "Edit8";
    QTest::newRow("consonant echo") << "Button5"
                                    << "Edit9";
    QTest::newRow("preview") << "Button2"
                             << "Edit3";
  }
  // A refusal has to come before any change: the output pane, the trace and the preview's result
  // must all be as they were.
  void syllableOutsideCodePageIsRefused() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    f_->ui.ClientArea->findChild<TEdit*>(box)->setText("г😀");
    f_->ui.RichEdit2->setPlainText("было");
    QVERIFY(f_->Show());
    // Queued, the click goes through the message loop as a user's click does.
    QMetaObject::invokeMethod(ButtonNamed(f_->ui, button), &QPushButton::click,
                              Qt::QueuedConnection);
    // Delivers the queued click, so that an exception from its handler passes through the event
    // loop before the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(f_->boxes.texts.size(), 1);
    QCOMPARE(f_->Output(), QStringLiteral("было"));
    QCOMPARE(f_->ui.Edit7->text(), QStringLiteral("Edit7"));
    QCOMPARE(f_->ui.Edit4->text(), QString());
  }

  // The message has to show the offending character and name the code page, so that the user can
  // tell what to change in the box.
  void refusedSyllableReachesErrorBox() {
    f_->ui.Edit3->setText("г😀");
    QVERIFY(f_->Show());
    QTest::mouseClick(f_->ui.Button3, Qt::LeftButton);
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY(f_->boxes.texts[0].contains(QStringLiteral("😀")));
    QVERIFY(f_->boxes.texts[0].contains(QStringLiteral("1251")));
    QCOMPARE(f_->boxes.captions[0], QCoreApplication::applicationName());
    QCOMPARE(f_->Output(), QString());
  }

  void overflowingLineStopsAtThatLine() {
    // 26 vowels each grow by 19 bytes: 520 bytes, more than the line buffer holds.
    f_->ui.RichEdit1->setPlainText("наша\n" + QString(26, u'а') + "\nмама\n");
    f_->ui.Edit8->setText(QString(18, u'г'));
    QVERIFY(f_->Show());
    QTest::mouseClick(f_->ui.Button4, Qt::LeftButton);
    // One break means one finished row: the overflowing row must leave nothing behind, not even a
    // part of its result.
    QCOMPARE(f_->Output().count(u'\n'), 1);
    QVERIFY(f_->Output().startsWith(QStringLiteral("на") + QString(18, u'г') + "а"));
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY2(f_->boxes.texts[0].startsWith(QStringLiteral("Строка 2:")),
             qPrintable(f_->boxes.texts[0]));
    QVERIFY(f_->boxes.texts[0].endsWith(u'.'));
    // The trace of the line that went through stays; the window carries on.
    QCOMPARE(f_->ui.Edit7->text(), QStringLiteral("Edit7 а а"));
    // The pair swap makes no row longer, so it gets through the same source and adds three rows to
    // the one already there.
    QTest::mouseClick(f_->ui.Button6, Qt::LeftButton);
    QCOMPARE(f_->Output().count(u'\n'), 4);
  }

  // Twenty letters are one more than allowed. The length is refused before the first row is
  // output, and the message speaks of the syllable and not of a row.
  void syllableTooLongIsRefusedAtFirstLine() {
    f_->ui.RichEdit1->setPlainText("наша\n");
    f_->ui.Edit9->setText(QString(20, u'г'));
    QVERIFY(f_->Show());
    QTest::mouseClick(f_->ui.Button5, Qt::LeftButton);
    QCOMPARE(f_->Output(), QString());
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY(f_->boxes.texts[0].contains(QStringLiteral("длиннее 19 символов")));
  }

  // These rows pin the exact wording. A bad syllable is reported by the box to correct, an
  // overflowing result by the number of its source row.
  void refusalNamesWhereTheFaultIs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    const QString twenty(20, u'г');
    QTest::newRow("По-большому, syllable")
        << "Button3"
        << "Edit3" << twenty << "наша"
        << "Слог «" + twenty +
               "» длиннее 19 символов: укоротите его в поле рядом с кнопкой «По-большому».";
    // The preview reads its syllable from Edit3, so the message points to the button next to that
    // box. The empty source shows that the preview does not depend on the source pane.
    QTest::newRow("preview, syllable")
        << "Button2"
        << "Edit3" << twenty << ""
        << "Слог «" + twenty +
               "» длиннее 19 символов: укоротите его в поле рядом с кнопкой «По-большому».";
    // Two buttons bear the caption «Вставить», so the message adds the heading above the one that
    // is meant; this row and the next differ in that heading.
    QTest::newRow("vowel echo, syllable")
        << "Button4"
        << "Edit8" << twenty << "наша"
        << "Слог «" + twenty +
               "» длиннее 19 символов: укоротите его в поле рядом с кнопкой «Вставить» под "
               "надписью «Вставить слог с сохранением гласной».";
    QTest::newRow("consonant echo, syllable")
        << "Button5"
        << "Edit9" << twenty << "наша"
        << "Слог «" + twenty +
               "» длиннее 19 символов: укоротите его в поле рядом с кнопкой «Вставить» под "
               "надписью «С сохранением согласной».";
    // Of the 100 letters the message quotes the first 40 and an ellipsis, so that a long entry
    // does not swell the box.
    QTest::newRow("syllable far past the limit shows its start")
        << "Button3"
        << "Edit3" << QString(100, u'ж') << "наша"
        << "Слог «" + QString(40, u'ж') +
               "…» длиннее 19 символов: укоротите его в поле рядом с кнопкой «По-большому».";
    QTest::newRow("По-большому, syllable outside code page 1251")
        << "Button3"
        << "Edit3"
        << "г😀"
        << "наша"
        << "Слог «г😀» не годится: знака «😀» (U+1F600) нет в кодовой странице 1251.";
    QTest::newRow("consonant echo, syllable outside code page 1251")
        << "Button5"
        << "Edit9"
        << "☺"
        << "наша"
        << "Слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251.";
    // The length of 3 is passed because fromUtf16() would otherwise stop at the zero and give just
    // «г». In the message the zero is written as \x00, so that it can be seen.
    QTest::newRow("vowel echo, syllable with U+0000")
        << "Button4"
        << "Edit8" << QString::fromUtf16(u"г\0у", 3) << "наша"
        << "Слог «г\\x00у» не годится: в нём нулевой символ (U+0000).";
    // Each of the 26 vowels becomes 1 + 18 + 1 = 20 characters, which makes 520 against a limit of
    // 499. «наша» in front goes through, so the failure is counted as row 2.
    QTest::newRow("result too long")
        << "Button4"
        << "Edit8" << QString(18, u'г') << "наша\n" + QString(26, u'а')
        << "Строка 2: после преобразования в строке было бы 520 символов, а помещается не "
           "больше 499.";
  }
  void refusalNamesWhereTheFaultIs() {
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, syllable);
    QFETCH(QString, source);
    QFETCH(QString, message);
    f_->ui.ClientArea->findChild<TEdit*>(box)->setText(syllable);
    f_->ui.RichEdit1->setPlainText(source);
    QVERIFY(f_->Show());
    ButtonNamed(f_->ui, button)->click();
    // Comparing the whole list checks the wording and also that exactly one box was shown.
    QCOMPARE(f_->boxes.texts, QStringList{message});
  }

  // A transformed row takes four characters with its break. Under a limit of 9 two rows fit (8),
  // and the third would make 12.
  void fullOutputPaneFailsWithInsertionError() {
    f_->ui.RichEdit1->setPlainText("раз\nдва\nтри\n");
    f_->ui.RichEdit2->SetTextLimit(9);
    QVERIFY(f_->Show());
    QTest::mouseClick(f_->ui.Button7, Qt::LeftButton);
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY(f_->boxes.texts[0].startsWith(QStringLiteral("RichEdit line insertion error. ")));
    QVERIFY(f_->boxes.texts[0].contains(QStringLiteral("не больше 9 символов")));
    // Two rows are counted although the text ends with a break, since the empty end after the last
    // break is not a row.
    QCOMPARE(f_->ui.RichEdit2->Lines().Count(), std::size_t{2});
    QCOMPARE(f_->ui.RichEdit1->toPlainText(), QStringLiteral("раз\nдва\nтри\n"));
  }

  void fullOutputPaneKeepsTheRowsThatFit_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("output");
    // Each row takes its three letters and its break.
    QTest::newRow("not even the first") << 3 << "";
    // The limit itself may be reached: three letters and a break fill a pane of 4 exactly. With 3
    // there is room for the letters but not for the break, so the row is left out whole.
    QTest::newRow("exactly the first") << 4 << "ояч\n";
    QTest::newRow("one short of the second") << 7 << "ояч\n";
    QTest::newRow("exactly two") << 8 << "ояч\nыэя\n";
    QTest::newRow("exactly all three") << 12 << "ояч\nыэя\nмоц\n";
  }
  void fullOutputPaneKeepsTheRowsThatFit() {
    QFETCH(int, limit);
    QFETCH(QString, output);
    f_->ui.RichEdit1->setPlainText("раз\nдва\nтри\n");
    f_->ui.RichEdit2->SetTextLimit(static_cast<std::size_t>(limit));
    f_->ui.Button7->click();
    QCOMPARE(f_->Output(), output);
    // Three rows need 3 * 4 = 12 characters, so any smaller limit leaves a row over and gives one
    // box, however many rows are missing.
    QCOMPARE(f_->boxes.texts.size(), limit < 12 ? 1 : 0);
  }

  // The three rows go in as one edit, so a single undo brings back the typed text; row by row, it
  // would take back «моц» alone.
  void oneCommandIsOneUndoStep() {
    // In a Qt text edit setPlainText() also clears the undo history, so the command is the one
    // step there is to undo.
    f_->ui.RichEdit2->setPlainText("своё");
    f_->ui.RichEdit1->setPlainText("раз\nдва\nтри\n");
    f_->ui.Button7->click();
    QCOMPARE(f_->Output(), QStringLiteral("своё\nояч\nыэя\nмоц"));
    f_->ui.RichEdit2->undo();
    QCOMPARE(f_->Output(), QStringLiteral("своё"));
  }

  // 200 rows are more than the pane can show, 3 leave room for two more; the second column tells
  // whether the pane has to scroll.
  void appendedRowsComeIntoView_data() {
    QTest::addColumn<int>("earlier");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("below a screenful") << 200 << true;
    QTest::newRow("within the screen") << 3 << false;
  }
  void appendedRowsComeIntoView() {
    QFETCH(int, earlier);
    QFETCH(bool, scrolls);
    // The window has to be on the screen so that the pane has its real size, which the scroll
    // position and the visible area depend on.
    QVERIFY(f_->Show());
    TRichEdit& pane = *f_->ui.RichEdit2;
    QString rows;
    for (int i = 0; i < earlier; ++i) rows += QStringLiteral("строка %1\n").arg(i);
    pane.setPlainText(rows);
    // The selection lies in the first row, far from the appended ones. It must survive the
    // command, so the pane cannot bring the new rows into view by moving the caret there for good.
    pane.SetSelStart(2);
    pane.SetSelLength(4);
    // Starts from the top, so that any other value at the end comes from the command.
    QCOMPARE(pane.verticalScrollBar()->value(), 0);
    f_->ui.RichEdit1->setPlainText("раз\nдва\n");
    QTest::mouseClick(f_->ui.Button7, Qt::LeftButton);
    QCOMPARE(pane.SelStart(), std::size_t{2});
    QCOMPARE(pane.SelLength(), std::size_t{4});
    QTextCursor first(pane.document());
    // The earlier text ends with a break, so its length is also the position where the first
    // appended row begins.
    first.setPosition(static_cast<int>(rows.size()));
    // cursorRect() answers in viewport coordinates, so a place between 0 and the viewport's height
    // is on view. The separate cursor leaves the pane's own selection alone.
    const QRect place = pane.cursorRect(first);
    QVERIFY2(place.top() >= 0 && place.bottom() <= pane.viewport()->height(),
             qPrintable(QStringLiteral("row at %1..%2").arg(place.top()).arg(place.bottom())));
    // With short text the pane must stay where it was: it scrolls when the new rows would be out
    // of sight and not on each command.
    QCOMPARE(pane.verticalScrollBar()->value() != 0, scrolls);
  }
};

SLOVOKRUT_WINDOW_TEST_MAIN(CommandsTest)
#include "window_commands_test.moc"
