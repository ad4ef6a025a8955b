// «Расшифровать» and «Угадать»: with the check box on, every game button undoes its game on the
// source rows, refusing whole a text that is no such encoding; «Угадать» finds the game of the
// source rows, appends them decoded and names the game in the label beside it.

#include <QFontMetrics>
#include <QTextCursor>

#include "form_fixture.h"

namespace {

// The sample verse in rows short enough to stay one row each once encoded.
const QString kVerse = QStringLiteral(
    "над рекой\nтуман, рассвет:\nтихо спит\nосенний лес,\nи над ним,\nкак белый след,\n"
    "тает Млечный\nпуть небес.\n");

// Looks a button up by its object name, because the test tables hold names and not pointers. The
// name has to belong to a TButton under the client area: for another name findChild returns null,
// and the callers click the result directly.
TButton* ButtonNamed(Ui::TForm1& ui, const QString& name) {
  return ui.ClientArea->findChild<TButton*>(name);
}

}  // namespace

class DecodeTest : public QObject {
  Q_OBJECT

 private:
  // Lives from init() to cleanup(), so texts, the check box and a text limit set by one row never
  // reach the next.
  std::unique_ptr<FormFixture> f_;

  /// What `button` makes of `source` with `syllable` in every syllable box, the check box off.
  QString Encoded(const QString& button, const QString& syllable, const QString& source) {
    // The three boxes get the same syllable, so this helper need not know which of them the chosen
    // button reads.
    for (TEdit* box : {f_->ui.Edit3, f_->ui.Edit8, f_->ui.Edit9}) box->setText(syllable);
    f_->ui.RichEdit1->setPlainText(source);
    // Commands append to the output pane. It is cleared before the click so that the result stands
    // alone, and again after reading so that the caller's own click starts from an empty pane.
    f_->ui.RichEdit2->clear();
    ButtonNamed(f_->ui, button)->click();
    const QString encoded = f_->Output();
    f_->ui.RichEdit2->clear();
    return encoded;
  }

 private slots:
  void init() { f_ = std::make_unique<FormFixture>(); }
  void cleanup() { f_.reset(); }

  // `decoded` is a column of its own because decoding does not restore each source exactly; in the
  // other rows it simply repeats the source.
  void everyGameComesBack_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("По-большому") << "Button3"
                                 << "гу" << kVerse << kVerse;
    QTest::newRow("vowel echo") << "Button4"
                                << "с" << kVerse << kVerse;
    QTest::newRow("consonant echo") << "Button5"
                                    << "у" << kVerse << kVerse;
    QTest::newRow("empty syllable") << "Button5"
                                    << "" << kVerse << kVerse;
    QTest::newRow("pair swap") << "Button6"
                               << "" << kVerse << kVerse;
    QTest::newRow("alphabet reverse") << "Button7"
                                      << "" << kVerse << kVerse;
    QTest::newRow("vowel swap") << "Button8"
                                << "" << kVerse << kVerse;
    QTest::newRow("consonant swap") << "Button9"
                                    << "" << kVerse << kVerse;
    // The way back is not exact here: the pair swap loses the difference between Э and Е, so «Это
    // эхо» is expected back as «Ето ехо». The verse has no Э and is not affected.
    QTest::newRow("Э comes back as Е") << "Button6"
                                       << ""
                                       << "Это эхо\n"
                                       << "Ето ехо\n";
    // The characters outside the code page must pass through encoding and decoding untouched,
    // while the letters between them are still encoded.
    QTest::newRow("outside the code page") << "Button3"
                                           << "гу"
                                           << "😀на ∑ ша\n\u0100\n"
                                           << "😀на ∑ ша\n\u0100\n";
  }
  void everyGameComesBack() {
    QFETCH(QString, button);
    QFETCH(QString, syllable);
    QFETCH(QString, source);
    QFETCH(QString, decoded);
    const QString encoded = Encoded(button, syllable, source);
    // Guards against a button that does nothing, which would make the round trip pass by itself.
    // An empty syllable is exempt because inserting it may change nothing; the substitution rows
    // leave that column empty too.
    QVERIFY(encoded != source || syllable.isEmpty());
    f_->ui.RichEdit1->setPlainText(encoded);
    // Encoding may have written to this box, so it gets a known text first, and a change made by
    // decoding would show.
    f_->ui.Edit7->setText("Edit7");
    f_->ui.CheckBox1->setChecked(true);
    ButtonNamed(f_->ui, button)->click();
    QCOMPARE(f_->Output(), decoded);
    // Decoding inserts nothing, so it traces nothing.
    QCOMPARE(f_->ui.Edit7->text(), QStringLiteral("Edit7"));
    // Decoding reads the source pane and must not write back to it.
    QCOMPARE(f_->ui.RichEdit1->toPlainText(), encoded);
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  // A word longer than the pane wraps inside itself, and its encoding wraps elsewhere: what is
  // decoded is the text by its own breaks, so the window takes back every row it encoded, at
  // any width of the source pane.
  void aWordWrappedInsideItselfComesBack_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<int>("width");
    const QString buttons[] = {"Button3", "Button4", "Button5", "Button7", "Button10"};
    const QString syllables[] = {"гу", "с", "у", "", "гу"};
    for (int b = 0; b < 5; ++b) {
      for (const int width : {217, 120, 400}) {
        QTest::addRow("%s at %d pixels", qPrintable(buttons[b]), width)
            << buttons[b] << syllables[b] << width;
      }
    }
  }
  void aWordWrappedInsideItselfComesBack() {
    QFETCH(QString, button);
    QFETCH(QString, syllable);
    QFETCH(int, width);
    QVERIFY(f_->Show());
    const QString word = QStringLiteral("рассветтуманиосень").repeated(6);
    const QString source = "над " + word + " и лес\n";
    // «Угадать» decodes what По-большому made.
    const QString encoding = button == "Button10" ? QStringLiteral("Button3") : button;
    const QString encoded = Encoded(encoding, syllable, source);
    QVERIFY(encoded.count(u'\n') > 1);
    f_->ui.RichEdit1->resize(width, f_->ui.RichEdit1->height());
    f_->ui.RichEdit1->setPlainText(encoded);
    // No wider than the pane that encoded it, the source pane wraps the encoded rows again.
    if (width <= 217) {
      QVERIFY(f_->ui.RichEdit1->Lines().Count() > static_cast<std::size_t>(encoded.count(u'\n')));
    }
    f_->ui.CheckBox1->setChecked(button != "Button10");
    ButtonNamed(f_->ui, button)->click();
    QCOMPARE(f_->boxes.texts, QStringList());
    // The rows the encoding made, each back as it was in the source.
    QString decoded = f_->Output();
    if (!decoded.endsWith(u'\n')) decoded += u'\n';
    QCOMPARE(decoded.count(u'\n'), encoded.count(u'\n'));
    QCOMPARE(decoded.remove(u'\n'), QString(source).remove(u'\n'));
  }

  // A soft line break (Shift+Enter) is a break of the text; a wrap is not.
  void aSoftLineBreakEndsAParagraph() {
    f_->ui.RichEdit1->setPlainText(QStringLiteral("нагашага"));
    QTextCursor cursor(f_->ui.RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("легес"));
    f_->ui.CheckBox1->setChecked(true);
    f_->ui.Button3->click();
    QCOMPARE(f_->Output(), QStringLiteral("наша\nлес\n"));
  }

  // A character that ends no text in the window: the decoding takes what follows it too.
  void aZeroCharacterIsDecodedAsAnyOther_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("syllable");
    QTest::newRow("По-большому") << "Button3"
                                 << "гу";
    QTest::newRow("consonant echo") << "Button5"
                                    << "у";
    QTest::newRow("pair swap") << "Button6"
                               << "";
    QTest::newRow("guess") << "Button10"
                           << "гу";
  }
  void aZeroCharacterIsDecodedAsAnyOther() {
    QFETCH(QString, button);
    QFETCH(QString, syllable);
    const QString zero(QChar(u'\0'));
    const QString source = kVerse.repeated(2).replace(u' ', zero);
    const QString encoding = button == "Button10" ? QStringLiteral("Button3") : button;
    const QString encoded = Encoded(encoding, syllable, source);
    QCOMPARE(encoded.count(zero), source.count(zero));
    f_->ui.RichEdit1->setPlainText(encoded);
    f_->ui.CheckBox1->setChecked(button != "Button10");
    ButtonNamed(f_->ui, button)->click();
    QCOMPARE(f_->boxes.texts, QStringList());
    QString decoded = f_->Output();
    if (!decoded.endsWith(u'\n')) decoded += u'\n';
    QCOMPARE(decoded, source);
  }

  void aTextThatIsNoEncodingIsRefusedWhole() {
    // With the preset syllable «гу», «а» is encoded as «ага». «нагашага» thus decodes to «наша»,
    // but in the second row the «а» in column 2 is followed by «ш», which is the place the message
    // must name.
    f_->ui.RichEdit1->setPlainText("нагашага\nнаша\n");
    f_->ui.RichEdit2->setPlainText("было");
    f_->ui.CheckBox1->setChecked(true);
    QVERIFY(f_->Show());
    QTest::mouseClick(f_->ui.Button3, Qt::LeftButton);
    QCOMPARE(f_->boxes.texts,
             QStringList{QStringLiteral("Строка 2, столбец 2: за буквой «а» должно идти «га»: это "
                                        "не текст, зашифрованный этим режимом и слогом.")});
    // Not even the first row, which decodes, is appended.
    QCOMPARE(f_->Output(), QStringLiteral("было"));
  }

  // Return must leave the check box alone and Space must toggle it. The keys go to a focused
  // control, so the window is shown first.
  void theCheckBoxTurnsWithSpaceAndTheButtonsEncodeAgain() {
    QVERIFY(f_->Show());
    f_->ui.RichEdit1->setPlainText("наша");
    f_->ui.CheckBox1->setFocus();
    QTest::keyClick(f_->ui.CheckBox1, Qt::Key_Return);
    QVERIFY(!f_->ui.CheckBox1->Checked());
    QTest::keyClick(f_->ui.CheckBox1, Qt::Key_Space);
    QVERIFY(f_->ui.CheckBox1->Checked());
    // Reversing the alphabet undoes itself, so the decoding click and the encoding click give the
    // same row. Among 33 letters the places add up to 34: «н» is 15th and becomes «с», the 19th;
    // «ш» is 26th and becomes «ж», the 8th.
    f_->ui.Button7->click();
    QTest::keyClick(f_->ui.CheckBox1, Qt::Key_Space);
    QVERIFY(!f_->ui.CheckBox1->Checked());
    f_->ui.Button7->click();
    QCOMPARE(f_->Output(), QStringLiteral("сяжя\nсяжя\n"));
  }

  void guessFindsTheGame_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("По-большому") << "Button3"
                                 << "гу"
                                 << "Угадано: «По-большому», слог «гу»";
    // The same text as «По-большому» with one more letter.
    QTest::newRow("vowel echo") << "Button4"
                                << "с"
                                << "Угадано: «По-большому», слог «су»";
    QTest::newRow("consonant echo") << "Button5"
                                    << "у"
                                    << "Угадано: «Вставить» с сохранением согласной, слог «у»";
    // The label must show this syllable letter for letter, not take it for a bold tag.
    QTest::newRow("syllable that looks like markup") << "Button3"
                                                     << "<b>у"
                                                     << "Угадано: «По-большому», слог «<b>у»";
    QTest::newRow("pair swap") << "Button6"
                               << ""
                               << "Угадано: «Инвертация»";
    QTest::newRow("alphabet reverse") << "Button7"
                                      << ""
                                      << "Угадано: «Алф.Инверт»";
    QTest::newRow("vowel swap") << "Button8"
                                << ""
                                << "Угадано: «Инвертация-2»";
    QTest::newRow("consonant swap") << "Button9"
                                    << ""
                                    << "Угадано: «Инвертация-3»";
  }
  void guessFindsTheGame() {
    QFETCH(QString, button);
    QFETCH(QString, syllable);
    QFETCH(QString, verdict);
    const QString source = kVerse + "😀 ∑\n";
    // Encoded() leaves its syllable in the boxes, yet the verdict cannot simply repeat them: in
    // the vowel echo row they hold «с» and the label must say «су».
    f_->ui.RichEdit1->setPlainText(Encoded(button, syllable, source));
    f_->ui.RichEdit2->setPlainText("было");
    f_->ui.Button10->click();
    // Appended after a last row that is not empty, the rows leave the pane without a break.
    QCOMPARE(f_->Output(), "было\n" + source.chopped(1));
    QCOMPARE(f_->ui.Label4->text(), verdict);
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  void guessUndoesEachRunOfRowsByItsOwnGame() {
    const QString source = Encoded("Button3", "гу", kVerse) + Encoded("Button7", "", kVerse);
    f_->ui.RichEdit1->setPlainText(source);
    f_->ui.RichEdit2->clear();
    f_->ui.Button10->click();
    QCOMPARE(f_->Output(), kVerse + kVerse);
    QCOMPARE(f_->ui.Label4->text(),
             QStringLiteral("Угадано по строкам: 1–8 — «По-большому», слог «гу»; 9–16 — "
                            "«Алф.Инверт»"));
  }

  void guessAppendsNothing_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("no game's") << kVerse
                               << "Текст не зашифрован ни одной из игр: расшифровывать нечего";
    QTest::newRow("empty") << ""
                           << "Исходный текст пуст: угадывать нечего";
    // UTF-8 that went through code page 1251 on its way into the pane.
    QTest::newRow("utf-8 read as cp1251")
        << "Р­С‚Рѕ РЅРµ РєСЌС€-С„Р°Р№Р»."
        << "Не угадать: это текст в UTF-8, прочитанный как cp1251: «Р­С‚Рѕ» в нём — это «Это»";
    QTest::newRow("too short") << "наша"
                               << "Не угадать: текст короткий или неоднозначный. Подходят: "
                                  "текст как есть; «По-большому», слог «шу»";
  }
  void guessAppendsNothing() {
    QFETCH(QString, source);
    QFETCH(QString, verdict);
    QVERIFY(f_->Show());
    f_->ui.RichEdit1->setPlainText(source);
    f_->ui.RichEdit2->setPlainText("было");
    QTest::mouseClick(f_->ui.Button10, Qt::LeftButton);
    QCOMPARE(f_->Output(), QStringLiteral("было"));
    QCOMPARE(f_->ui.Label4->text(), verdict);
    QVERIFY(f_->boxes.texts.isEmpty());
    // The label shows its whole text, and shows it as it is.
    QCOMPARE(f_->ui.Label4->textFormat(), Qt::PlainText);
    const QRect room = f_->ui.Label4->contentsRect();
    const QRect needed = QFontMetrics(f_->ui.Label4->font())
                             .boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, verdict);
    QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("%1 by %2 in %3 by %4")
                                                   .arg(needed.width())
                                                   .arg(needed.height())
                                                   .arg(room.width())
                                                   .arg(room.height())));
  }

  void guessIntoAFullOutputPaneAppendsNothing() {
    // The encoding must be made before the limit is set, because Encoded() writes through the same
    // output pane.
    f_->ui.RichEdit1->setPlainText(Encoded("Button7", "", kVerse));
    // The first two rows take 10 + 16 = 26 characters with their breaks and would fit, the third
    // makes 36. The pane must still end up empty: the result goes in whole or not at all.
    f_->ui.RichEdit2->SetTextLimit(30);
    QVERIFY(f_->Show());
    QTest::mouseClick(f_->ui.Button10, Qt::LeftButton);
    QCOMPARE(f_->boxes.texts.size(), 1);
    QVERIFY(f_->boxes.texts[0].startsWith(QStringLiteral("RichEdit line insertion error. ")));
    QCOMPARE(f_->Output(), QString());
    // No game is named when its decoded rows could not be appended.
    QCOMPARE(f_->ui.Label4->text(), QString());
  }
};

// The class has Q_OBJECT and is defined in a .cpp file, so its generated .moc file has to be
// included after the definition.
SLOVOKRUT_WINDOW_TEST_MAIN(DecodeTest)
#include "window_decode_test.moc"
