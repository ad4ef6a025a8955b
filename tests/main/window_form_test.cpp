// The main window as it starts: caption, place on the screen, components and their settings,
// captions that fit, font, icon, keyboard focus and tab order, the keys that click buttons,
// pastes from every kind of clipboard, scrolling on resize, selections drawn only with the
// focus, and the busy cursor.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <cmath>

#include "form_fixture.h"

namespace {

// Checks the main window through its public widgets, against tables of expected geometry, captions
// and settings, and by sending it real key presses, pastes and clicks. Most slots are paired with
// a _data slot whose rows Qt Test feeds in through QFETCH. init builds a new FormFixture before
// each row and cleanup destroys it, so no row sees the text, focus or selection that another left.
// Most tests call Show first, because visibility, focus and frame geometry mean something only
// once the window is on the screen. The helpers here measure caption room, count coloured pixels
// and read panes and edit boxes alike.
const QStringList kVerse = {"над рекой туман, рассвет:", "тихо спит осенний лес,",
                            "и над ним, как белый след,", "тает Млечный путь небес."};

// Lists the ten buttons, hidden Button2 included, so that keysThatClickButtons can listen to them
// together and notice a click on the wrong one.
QList<TButton*> Buttons(Ui::TForm1& ui) {
  return {ui.Button1, ui.Button2, ui.Button3, ui.Button4, ui.Button5,
          ui.Button6, ui.Button7, ui.Button8, ui.Button9, ui.Button10};
}

int TextWidth(const QWidget& w, const QString& text) {
  return static_cast<int>(std::ceil(QFontMetricsF(w.font()).horizontalAdvance(text)));
}

/// The width a button's style leaves for its caption.
int CaptionRoom(const TButton& button) {
  QStyleOptionButton option;
  // initFrom copies the widget's state, font metrics and palette into the option, so the style
  // answers for this widget and not for a default one.
  option.initFrom(&button);
  option.text = button.text();
  option.rect = button.rect();
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

/// The width a check box's style leaves for its caption, beside the box it draws.
int CaptionRoom(const TCheckBox& box) {
  QStyleOptionButton option;
  option.initFrom(&box);
  option.text = box.text();
  option.rect = box.rect();
  return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).width();
}

/// The width an edit box leaves for its text.
int TextRoom(const TEdit& box) {
  QStyleOptionFrame option;
  option.initFrom(&box);
  option.rect = box.rect();
  // The style takes the frame off the rectangle by lineWidth, which is zero in a fresh option.
  // Without this line the frame would count as room for text.
  option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
  const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  // A line edit keeps two pixels between the edge of its contents and its text on each side.
  const int inner = 2 * 2;
  // With contents 101 pixels wide and no text margins, for example, 97 pixels are left for the
  // text.
  return contents.width() - box.textMargins().left() - box.textMargins().right() - inner;
}

/// Pixels of exactly `colour` in a picture of `w`.
int PixelsOf(QWidget& w, const QColor& colour) {
  // RGB32 gives each pixel an opaque alpha, as colour.rgb() has, so the two values can be compared
  // whole. The match is exact: a blended edge pixel does not count. On a scaled screen the picture
  // has device pixels, so the number depends on the scale and callers should test only for zero or
  // more.
  const QImage picture = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == colour.rgb();
  }
  return count;
}

// What the paste tests put on the clipboard. The table rows carry these values as int and the test
// casts them back. EmptyText and Nothing differ: the first offers a text format with no characters
// in it, the second offers no format.
enum class Offered { Text, Html, EmptyText, ImageOnly, Nothing };

/// Clipboard data that notes the cursor under which it is read.
class WatchedData : public QMimeData {
 public:
  explicit WatchedData(QList<int>& shapes) : shapes_(shapes) { setText(QStringLiteral("ляй")); }

 protected:
  // QMimeData's getters, such as text() and html(), fetch their data through this virtual method,
  // so overriding it catches the moment of reading. It notes -1 when no override cursor is set, a
  // value no cursor shape has, then lets the base class return the real data so that the paste
  // still works.
  QVariant retrieveData(const QString& format, QMetaType type) const override {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    shapes_ << (cursor != nullptr ? int(cursor->shape()) : -1);
    return QMimeData::retrieveData(format, type);
  }

 private:
  QList<int>& shapes_;
};

/// The text of a pane or an edit box, and what is selected in it.
QString TextOf(QWidget* control) {
  // Tries the pane first and takes whatever else comes for an edit box. The second cast is used
  // unchecked, so pass only a TRichEdit or a TEdit.
  if (auto* pane = qobject_cast<TRichEdit*>(control)) return pane->toPlainText();
  return qobject_cast<TEdit*>(control)->text();
}
QString SelectedIn(QWidget* control) {
  // For a selection across paragraphs Qt returns U+2029 in place of each line break. The tests
  // here compare selections within one line, where that makes no difference.
  if (auto* pane = qobject_cast<TRichEdit*>(control)) return pane->textCursor().selectedText();
  return qobject_cast<TEdit*>(control)->selectedText();
}

}  // namespace

class FormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FormFixture> f_;

 private slots:
  // Qt Test calls init before each data row and cleanup after it, also when the row fails or is
  // skipped, so a row that returns early needs no tidying of its own.
  void init() { f_ = std::make_unique<FormFixture>(); }
  void cleanup() { f_.reset(); }

  void window_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("scrolls");
    // The screen has 1280 by 1024 pixels: at twice the size it holds 640 by 512.
    QTest::newRow("as drawn") << 1.0 << QRect(176, 118, 788, 482) << false;
    // The drawn frame, 788 wide and ending at 118 + 482 = 600, does not fit 640 by 512. The width
    // is cut to 640 from x = 0, while the height of 482 fits once the top moves up to 30, since 30
    // + 482 = 512.
    QTest::newRow("twice the size: moved and narrowed to the screen")
        << 2.0 << QRect(0, 30, 640, 482) << true;
  }
  void window() {
    QFETCH(qreal, scale);
    QFETCH(QRect, frame);
    QFETCH(bool, scrolls);
    // One run has one scale, so the row meant for the other scale is skipped and not failed.
    // Covering both rows takes two runs.
    if (f_->form->screen()->devicePixelRatio() != scale) QSKIP("another scale in this run");
    QCOMPARE(f_->form->windowTitle(), QStringLiteral("Словокрут"));
    QVERIFY(f_->Show());
    QCOMPARE(f_->form->frameGeometry(), frame);
    QVERIFY(f_->form->screen()->availableGeometry().contains(f_->form->frameGeometry()));
    // The client area keeps its size and the scroll bar shows what the window cannot.
    QCOMPARE(f_->ui.ClientArea->size(), QSize(681, 393));
    // The client area is 681 pixels wide. A frame of 788 leaves room for it, one of 640 cannot, so
    // the horizontal scroll bar has to appear in the second row alone.
    QCOMPARE(f_->ui.AutoScroll->horizontalScrollBar()->isVisible(), scrolls);
    QCOMPARE(f_->form->windowState(), Qt::WindowNoState);
    const Qt::WindowFlags flags = f_->form->windowFlags();
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
    // Sizeable: far smaller and far larger than designed.
    QVERIFY(f_->form->minimumSize().width() < 200 && f_->form->minimumSize().height() < 200);
    QVERIFY(f_->form->maximumSize().width() > 4000 && f_->form->maximumSize().height() > 4000);
  }

  void components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    // The name serves twice, as the title of the row and as the object name by which components()
    // finds the widget. Each rectangle is x, y, width, height within the client area.
    const auto row = [](const char* name, const char* kind, QRect place, bool shown,
                        const QString& text) {
      QTest::newRow(name) << name << kind << place << shown << text;
    };
    // The pane's text ends with a break after the fourth line. The panes also set the extent of
    // the client area: this one ends at 16 + 377 = 393, and RichEdit2 ends at 464 + 217 = 681.
    row("RichEdit1", "TRichEdit", {8, 16, 217, 377}, true, kVerse.join('\n') + '\n');
    row("RichEdit2", "TRichEdit", {464, 16, 217, 377}, true, "");
    row("Edit1", "TEdit", {232, 56, 105, 21}, true, "та");
    row("Button1", "TButton", {232, 88, 225, 25}, true, "Найти и заменить");
    row("Edit2", "TEdit", {352, 56, 105, 21}, true, "ляй");
    // The components that are not shown all have y = 416, below the client area's height of 393.
    row("Button2", "TButton", {264, 416, 105, 25}, false, "Вставить слог");
    row("Edit3", "TEdit", {232, 120, 105, 21}, true, "гу");
    row("Edit4", "TEdit", {160, 416, 41, 21}, false, "");
    row("Edit5", "TEdit", {208, 416, 57, 21}, false, "над рекой туман, рассвет");
    row("Button3", "TButton", {352, 120, 107, 25}, true, "По-большому");
    row("Edit6", "TEdit", {112, 416, 49, 21}, false, "Edit6");
    row("Edit7", "TEdit", {56, 416, 57, 21}, false, "Edit7");
    row("Button4", "TButton", {352, 168, 107, 25}, true, "Вставить");
    row("Edit8", "TEdit", {232, 168, 105, 21}, true, "с");
    row("Edit9", "TEdit", {232, 224, 105, 21}, true, "у");
    row("Button5", "TButton", {352, 224, 105, 25}, true, "Вставить");
    row("Button6", "TButton", {248, 264, 89, 25}, true, "Инвертация");
    row("Button7", "TButton", {248, 296, 89, 25}, true, "Алф.Инверт");
    row("Button8", "TButton", {344, 264, 97, 25}, true, "Инвертация-2");
    row("Button9", "TButton", {344, 296, 97, 25}, true, "Инвертация-3");
    // Labels keep their place; their size follows the caption in the font at hand, and stays
    // within the size the caption was drawn with.
    row("Label1", "TLabel", {256, 32, 31, 13}, true, "Найти");
    row("Label2", "TLabel", {376, 32, 65, 13}, true, "Заменить на");
    row("Label6", "TLabel", {248, 152, 196, 13}, true, "Вставить слог с сохранением гласной");
    row("Label3", "TLabel", {272, 208, 133, 13}, true, "С сохранением согласной");
    // Added below the substitution buttons, in the middle column's empty part.
    row("CheckBox1", "TCheckBox", {248, 332, 89, 17}, true, "Расшифровать");
    // The rows here are tight: this button ends at 328 + 25 = 353, Label4 begins at 354 and ends
    // at 354 + 39 = 393, the bottom of the client area. Making either taller breaks
    // visibleComponentsDoNotOverlap or the fixed client size.
    row("Button10", "TButton", {344, 328, 97, 25}, true, "Угадать");
    // Its size stays as drawn; what «Угадать» found wraps within it.
    row("Label4", "TLabel", {232, 354, 225, 39}, true, "");
  }
  void components() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QVERIFY(f_->Show());
    auto* w = f_->form->findChild<QWidget*>(name);
    QVERIFY(w != nullptr);
    QCOMPARE(QString(w->metaObject()->className()), kind);
    // The places in the table are relative to the client area, so the comparison below holds only
    // for its direct children.
    QCOMPARE(w->parentWidget(), f_->ui.ClientArea);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->isVisible(), shown);
    if (kind == "TLabel") {
      auto* label = static_cast<TLabel*>(w);
      QCOMPARE(w->pos(), place.topLeft());
      // A label that sizes itself has to match its own size hint, one that does not has to match
      // the table. Both must stay within the drawn rectangle, or a wider font could push a caption
      // into its neighbour. Labels return early because the exact geometry check below would not
      // suit them.
      if (label->AutoSize()) {
        QCOMPARE(w->size(), label->sizeHint());
      } else {
        QCOMPARE(w->size(), place.size());
      }
      QVERIFY2(w->width() <= place.width() && w->height() <= place.height(),
               qPrintable(QStringLiteral("%1 by %2").arg(w->width()).arg(w->height())));
      QCOMPARE(label->text(), text);
      QCOMPARE(w->focusPolicy(), Qt::NoFocus);
      return;
    }
    QCOMPARE(w->geometry(), place);
    if (auto* pane = qobject_cast<TRichEdit*>(w)) {
      QCOMPARE(pane->toPlainText(), text);
      // With this off, Tab would put a tab character into the text, and
      // tabVisitsVisibleControlsInOrder would get stuck in the first pane.
      QVERIFY(pane->tabChangesFocus());
      QVERIFY(pane->acceptRichText());
      QVERIFY(!pane->isReadOnly());
      // Text wraps at the pane's width, which is why the horizontal scroll bar can stay off for
      // good.
      QCOMPARE(pane->lineWrapMode(), QTextEdit::WidgetWidth);
      QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
      QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    } else if (auto* box = qobject_cast<TEdit*>(w)) {
      QCOMPARE(box->text(), text);
      QVERIFY(!box->isReadOnly());
      // The trace box, never shown, keeps its ever longer text without laying it out.
      QCOMPARE(box->echoMode(),
               w->objectName() == u"Edit7" ? QLineEdit::NoEcho : QLineEdit::Normal);
      // QLineEdit stops at 32767 characters unless told otherwise, which would cut off a long text
      // without notice.
      QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
      // Only a shown box has to display its whole text. A hidden one may hold more than fits, such
      // as Edit5 with 24 characters in 57 pixels.
      if (shown) QCOMPARE_LE(TextWidth(*box, text), TextRoom(*box));
    } else if (auto* button = qobject_cast<TButton*>(w)) {
      QCOMPARE(button->text(), text);
      // A default or autoDefault button in a dialog can be clicked by Enter pressed in another
      // control. keysThatClickButtons relies on that not happening: Enter in Edit3 must click
      // nothing.
      QVERIFY(!button->autoDefault());
      QVERIFY(!button->isDefault());
      QCOMPARE_LE(TextWidth(*button, text), CaptionRoom(*button));
    } else if (auto* box = qobject_cast<TCheckBox*>(w)) {
      QCOMPARE(box->text(), text);
      QVERIFY(!box->Checked());
      QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
      QCOMPARE_LE(TextWidth(*box, text), CaptionRoom(*box));
    }
  }

  void visibleComponentsDoNotOverlap() {
    QVERIFY(f_->Show());
    QList<QWidget*> shown;
    // Direct children only: the viewports and scroll bars inside the panes have geometry relative
    // to their own parents and would give meaningless overlaps.
    for (QWidget* w : f_->ui.ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isVisible()) shown << w;
    }
    // Two panes, five edit boxes, nine buttons, five labels and the check box make 22. The count
    // also keeps the loops below from passing on an empty or shortened list. Update it when a
    // component is added, shown or hidden.
    QCOMPARE(shown.size(), 22);
    // Starting j at i + 1 compares each pair once and no widget with itself, 22 * 21 / 2 = 231
    // pairs in all.
    for (qsizetype i = 0; i < shown.size(); ++i) {
      for (qsizetype j = i + 1; j < shown.size(); ++j) {
        QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                 qPrintable(shown[i]->objectName() + " and " + shown[j]->objectName()));
      }
    }
  }

  void sourcePaneHoldsTheVerseAsFourLines() {
    // The final break opens no fifth line, and an untouched pane has zero lines, not one empty
    // line. The form is not shown here, so the line list has to work on a hidden pane too.
    QCOMPARE(f_->ui.RichEdit1->Lines().Count(), std::size_t{4});
    for (int i = 0; i < kVerse.size(); ++i) {
      QCOMPARE(f_->ui.RichEdit1->Lines().Strings(i), kVerse[i]);
    }
    // The hidden box holds the first line of the verse without its closing colon, so a change to
    // the verse has to be made in both places.
    QCOMPARE(f_->ui.Edit5->text() + ":", kVerse[0]);
    QCOMPARE(f_->ui.RichEdit2->Lines().Count(), std::size_t{0});
  }

  void findDialogIsNeverShown() {
    QVERIFY(f_->Show());
    auto* dialog = f_->form->findChild<TFindDialog*>("FindDialog1");
    QVERIFY(dialog != nullptr);
    QVERIFY(!dialog->isVisible());
  }

  void font() {
    const QFont requested = f_->form->font();
    // A QFont keeps the family that was asked for, even where it is not installed. QFontInfo
    // further down tells which font is really drawn, so the two names differ on purpose.
    QCOMPARE(requested.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(requested.pointSize(), 8);
    for (QWidget* w : f_->ui.ClientArea->findChildren<QWidget*>()) {
      // Qt sets this attribute when a font is given to a widget directly. Its absence shows that
      // the widget inherits the form's font, so that changing the form's font changes them
      // together.
      QVERIFY2(!w->testAttribute(Qt::WA_SetFont), qPrintable(w->objectName()));
    }
    const QFontInfo used(f_->ui.RichEdit1->font());
    QCOMPARE(used.family(), QStringLiteral("Liberation Sans Narrow"));
    // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, which rounds to 11. The
    // caption checks in components() depend on this font and size.
    QCOMPARE(used.pixelSize(), 11);
    QVERIFY(QFontDatabase::writingSystems(used.family()).contains(QFontDatabase::Cyrillic));
  }

  void icon() {
    const QImage picture(QStringLiteral(":/icons/slovokrut.png"));
    // A picture that fails to load is a null image of size 0 by 0, so a missing resource already
    // fails here.
    QCOMPARE(picture.size(), QSize(48, 48));
    QVERIFY(!picture.hasAlphaChannel());
    QVERIFY(picture.allGray() == false);
    // The test program's application object loads it from the same resources.
    QVERIFY(!QApplication::windowIcon().isNull());
    // A window without an icon of its own reports the application's icon, so this holds whether
    // the icon was set on the form or on the application.
    QVERIFY(!f_->form->windowIcon().isNull());
  }

  void focusStartsInSourcePane() {
    QVERIFY(f_->Show());
    QCOMPARE(QApplication::focusWidget(), f_->ui.RichEdit1);
  }

  void tabVisitsVisibleControlsInOrder() {
    QVERIFY(f_->Show());
    // The controls added to the layout come after the original ones.
    const QStringList expected = {"RichEdit2", "Edit1",    "Button1", "Edit2",   "Edit3",
                                  "Button3",   "Button4",  "Edit8",   "Edit9",   "Button5",
                                  "Button6",   "Button7",  "Button8", "Button9", "CheckBox1",
                                  "Button10",  "RichEdit1"};
    QStringList visited;
    // Focus starts in RichEdit1, so the first Tab reaches RichEdit2 and the seventeenth closes the
    // circle. Each key goes to whichever widget has the focus at that moment. A hidden control in
    // the chain would shift the names that follow it.
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
      if (auto* box = qobject_cast<TEdit*>(QApplication::focusWidget())) {
        // Reaching an edit box by Tab selects its whole text, so that typing replaces it.
        QCOMPARE(box->selectedText(), box->text());
      }
    }
    QCOMPARE(visited, expected);
    // Seventeen Tabs have left the panes as they were, so none of them was taken as text.
    QCOMPARE(f_->ui.RichEdit1->toPlainText(), kVerse.join('\n') + '\n');
    QCOMPARE(f_->ui.RichEdit2->toPlainText(), QString());
  }

  void keysThatClickButtons_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicked");
    // The buttons have autoDefault off, so these rows check that Enter clicks a focused button
    // without it. An empty last column means that no button may be clicked.
    QTest::newRow("Enter on a button") << "Button3" << int(Qt::Key_Return) << "Button3";
    QTest::newRow("keypad Enter on a button") << "Button6" << int(Qt::Key_Enter) << "Button6";
    QTest::newRow("Space on a button") << "Button9" << int(Qt::Key_Space) << "Button9";
    QTest::newRow("Enter on «Угадать»") << "Button10" << int(Qt::Key_Return) << "Button10";
    QTest::newRow("Enter on the check box") << "CheckBox1" << int(Qt::Key_Return) << "";
    QTest::newRow("Esc on a button") << "Button1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Enter in an edit box") << "Edit3" << int(Qt::Key_Return) << "";
    QTest::newRow("Esc in an edit box") << "Edit1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Esc in a pane") << "RichEdit1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Enter in a pane") << "RichEdit2" << int(Qt::Key_Return) << "";
  }
  void keysThatClickButtons() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, clicked);
    QVERIFY(f_->Show());
    QStringList clicks;
    // Listening to the ten buttons together lets the list comparison catch a missing click, a
    // click on another button and a second click from one key press.
    for (TButton* button : Buttons(f_->ui)) {
      connect(button, &QPushButton::clicked, this,
              [&clicks, button] { clicks << button->objectName(); });
    }
    auto* target = f_->form->findChild<QWidget*>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(clicks, clicked.isEmpty() ? QStringList{} : QStringList{clicked});
  }

  void enterInPaneStartsNewLineAndTabMovesOn() {
    QVERIFY(f_->Show());
    TRichEdit* pane = f_->ui.RichEdit2;
    pane->setFocus();
    QTest::keyClicks(pane, "ab");
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, "cd");
    QCOMPARE(pane->toPlainText(), QStringLiteral("ab\ncd"));
    QCOMPARE(pane->Lines().Count(), std::size_t{2});
    QTest::keyClick(pane, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f_->ui.Edit1);
    QCOMPARE(pane->toPlainText(), QStringLiteral("ab\ncd"));
  }

  void pasteInsertsOnlyTextItCouldRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("clipboard");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");
    const QKeyCombination ctrlV(Qt::ControlModifier, Qt::Key_V);
    const QKeyCombination shiftInsert(Qt::ShiftModifier, Qt::Key_Insert);
    for (const char* name : {"RichEdit1", "RichEdit2", "Edit1", "Edit9"}) {
      // Makes titles such as "Edit1, text". newRow copies the title, so the temporary byte array
      // may go at the end of the statement. Four controls with seven rows each give 28 cases.
      const auto row = [name](const char* what) { return QByteArray(name) + ", " + what; };
      QTest::newRow(row("text")) << name << int(Offered::Text) << ctrlV << "ляй та";
      QTest::newRow(row("text, Shift+Insert"))
          << name << int(Offered::Text) << shiftInsert << "ляй та";
      // This result holds for the edit boxes. The test changes the expectation for the panes,
      // where the markup is used and the letters stay small.
      QTest::newRow(row("HTML")) << name << int(Offered::Html) << ctrlV << "ЛЯЙ та";
      QTest::newRow(row("empty text")) << name << int(Offered::EmptyText) << ctrlV << "та та";
      QTest::newRow(row("only a picture")) << name << int(Offered::ImageOnly) << ctrlV << "та та";
      QTest::newRow(row("nothing")) << name << int(Offered::Nothing) << ctrlV << "та та";
      QTest::newRow(row("nothing, Shift+Insert"))
          << name << int(Offered::Nothing) << shiftInsert << "та та";
    }
  }
  void pasteInsertsOnlyTextItCouldRead() {
    QFETCH(QString, name);
    QFETCH(int, clipboard);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);
    QVERIFY(f_->Show());
    // Once passed to setMimeData the object belongs to the clipboard, so the test does not delete
    // it.
    auto* data = new QMimeData;
    switch (static_cast<Offered>(clipboard)) {
      case Offered::Text:
        data->setText(QStringLiteral("ляй"));
        break;
      case Offered::Html:
        // A pane takes the markup, an edit box the plain text beside it.
        data->setHtml(QStringLiteral("<b>ляй</b>"));
        data->setText(QStringLiteral("ЛЯЙ"));
        if (name.startsWith(QStringLiteral("RichEdit"))) after = QStringLiteral("ляй та");
        break;
      case Offered::EmptyText:
        // Inserting an empty text over a selection would delete the selected characters. This case
        // expects such a paste to be left undone, so «та та» has to survive with its selection.
        data->setText(QString());
        break;
      case Offered::ImageOnly: {
        QImage picture(4, 4, QImage::Format_RGB32);
        // A new QImage of this kind has undefined pixels until it is filled.
        picture.fill(Qt::red);
        data->setImageData(picture);
        break;
      }
      case Offered::Nothing:
        break;
    }
    QGuiApplication::clipboard()->setMimeData(data);
    auto* control = f_->form->findChild<QWidget*>(name);
    if (auto* pane = qobject_cast<TRichEdit*>(control)) {
      // The text comes first because setting it drops the selection. With the first two characters
      // selected, pasting «ляй» over «та та» gives «ляй та».
      pane->setPlainText(QStringLiteral("та та"));
      pane->SetSelStart(0);
      pane->SetSelLength(2);
    } else {
      auto* box = qobject_cast<TEdit*>(control);
      box->setText(QStringLiteral("та та"));
      box->setSelection(0, 2);
    }
    control->setFocus();
    QTest::keyClick(control, key.key(), key.keyboardModifiers());
    QCOMPARE(TextOf(control).trimmed(), after);
    // What inserts nothing leaves the selection as it was.
    if (after == QStringLiteral("та та")) QCOMPARE(SelectedIn(control), QStringLiteral("та"));
    // A paste with nothing to insert is not reported as an error, so no message box may appear in
    // any of the rows.
    QVERIFY(f_->boxes.texts.isEmpty());
  }

  void menuPasteInsertsOnlyTextItCouldRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("source pane") << "RichEdit1" << false;
    QTest::newRow("edit box") << "Edit2" << false;
    // The menu offers Paste while the clipboard holds text; by the click it holds none.
    QTest::newRow("source pane, clipboard emptied meanwhile") << "RichEdit1" << true;
    QTest::newRow("edit box, clipboard emptied meanwhile") << "Edit2" << true;
  }
  void menuPasteInsertsOnlyTextItCouldRead() {
    QFETCH(QString, name);
    QFETCH(bool, emptied);
    QVERIFY(f_->Show());
    auto* control = f_->form->findChild<QWidget*>(name);
    if (auto* pane = qobject_cast<TRichEdit*>(control)) {
      pane->setPlainText(QStringLiteral("та та"));
      pane->SetSelStart(0);
      pane->SetSelLength(2);
    } else {
      qobject_cast<TEdit*>(control)->setText(QStringLiteral("та та"));
      qobject_cast<TEdit*>(control)->setSelection(0, 2);
    }
    control->setFocus();
    // The clipboard is filled before the menu opens, because the menu decides then whether Paste
    // is enabled.
    SetClipboard(QStringLiteral("ляй"));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            control->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns once the event is handled, so the menu has to open without running an
    // event loop of its own. Otherwise the test would hang here.
    QApplication::sendEvent(control, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
      // Qt adds the shortcut to the caption after a tab character, so only its beginning is
      // compared.
      if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
    }
    QVERIFY(paste != nullptr);
    QVERIFY(paste->isEnabled());
    // The menu is already open with Paste enabled, so the action below runs against a clipboard
    // that has lost its text. It must not delete the selected «та».
    if (emptied) QGuiApplication::clipboard()->clear();
    paste->trigger();
    menu->close();
    if (!emptied) {
      QCOMPARE(TextOf(control), QStringLiteral("ляй та"));
      return;
    }
    QCOMPARE(TextOf(control), QStringLiteral("та та"));
    QCOMPARE(SelectedIn(control), QStringLiteral("та"));
  }

  void clipboardIsReadUnderTheBusyCursor_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("source pane") << "RichEdit1";
    QTest::newRow("edit box") << "Edit3";
  }
  void clipboardIsReadUnderTheBusyCursor() {
    QFETCH(QString, name);
    QVERIFY(f_->Show());
    QList<int> shapes;
    QGuiApplication::clipboard()->setMimeData(new WatchedData(shapes));
    auto* control = f_->form->findChild<QWidget*>(name);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(TextOf(control).contains(QStringLiteral("ляй")));
    // Without at least one recorded read, the loop below would pass with nothing checked.
    QVERIFY(!shapes.isEmpty());
    for (int shape : shapes) QCOMPARE(shape, int(Qt::WaitCursor));
    // The busy cursor must be gone after the paste. An override set without a matching restore
    // would stay over the whole application.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }

  void resizingMovesNothingAndScrollsWhenSmaller_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrollBars");
    QTest::newRow("designed size") << QSize(788, 482) << false;
    QTest::newRow("larger") << QSize(1400, 1000) << false;
    // 400 by 250 is less than the client area's 681 by 393 both ways, so both scroll bars are
    // needed.
    QTest::newRow("smaller than the components") << QSize(400, 250) << true;
  }
  void resizingMovesNothingAndScrollsWhenSmaller() {
    QFETCH(QSize, size);
    QFETCH(bool, scrollBars);
    QVERIFY(f_->Show());
    QList<QRect> before;
    // The search goes down through all levels, so the parts inside the panes have to keep their
    // places as well.
    const QList<QWidget*> children = f_->ui.ClientArea->findChildren<QWidget*>();
    for (QWidget* w : children) before << w->geometry();
    f_->form->resize(size);
    // Lets pending layout and scroll bar events run before the geometry is read.
    QTest::qWait(0);
    for (int i = 0; i < children.size(); ++i) QCOMPARE(children[i]->geometry(), before[i]);
    // In a larger window the client area stays in the top left corner and is not centred.
    QCOMPARE(f_->ui.ClientArea->pos(), QPoint(0, 0));
    QCOMPARE(f_->ui.AutoScroll->horizontalScrollBar()->isVisible(), scrollBars);
    QCOMPARE(f_->ui.AutoScroll->verticalScrollBar()->isVisible(), scrollBars);
  }

  void selectionIsDrawnOnlyWithFocus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("focused");
    QTest::newRow("replacement box after find-and-replace") << "Edit2" << false;
    QTest::newRow("replacement box given the focus") << "Edit2" << true;
    QTest::newRow("source pane without the focus") << "RichEdit1" << false;
    QTest::newRow("source pane with the focus") << "RichEdit1" << true;
  }
  void selectionIsDrawnOnlyWithFocus() {
    QFETCH(QString, name);
    QFETCH(bool, focused);
    QVERIFY(f_->Show());
    // The colour is taken from the palette, so the pixel count follows the style in use.
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    f_->ui.Button1->click();
    f_->ui.RichEdit1->selectAll();
    QVERIFY(f_->ui.Edit2->hasSelectedText());
    auto* w = f_->form->findChild<QWidget*>(name);
    if (focused) {
      w->setFocus();
    } else {
      // RichEdit1 has the focus when the form opens, so it has to be taken away for the rows
      // without focus to hold.
      f_->ui.Button3->setFocus();
    }
    QCOMPARE(w->hasFocus(), focused);
    // Some highlight pixels have to be there with the focus and none without it. The two checks
    // that follow show that both selections still exist, so only the drawing may differ.
    QCOMPARE(PixelsOf(*w, highlight) > 0, focused);
    QVERIFY(f_->ui.Edit2->hasSelectedText());
    QVERIFY(f_->ui.RichEdit1->textCursor().hasSelection());
  }

  void everyCommandShowsTheBusyCursor_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                             "Button7", "Button8", "Button9", "Button10"}) {
      QTest::newRow(name) << name;
    }
  }
  void everyCommandShowsTheBusyCursor() {
    QFETCH(QString, name);
    QVERIFY(f_->Show());
    // «Угадать» appends only what it decoded: the verse through «По-большому».
    if (name == "Button10") {
      // In this text «г» and the same vowel follow each vowel of the verse, so «над» stands as
      // «нагад» and «рекой» as «регекогой». That gives the command something to decode and so
      // something to write.
      f_->ui.RichEdit1->setPlainText(
          "нагад регекогой тугумаган, рагассвегет:\nтигихого спигит огосегеннигий легес,\n"
          "иги нагад нигим, кагак бегелыгый слегед,\nтагаегет Млегечныгый пугуть негебегес.\n");
    }
    QList<int> shapes;
    // The slot is called directly from within the write, so it sees the cursor at the moment the
    // result appears and not after the command has ended.
    const auto record = [&shapes] {
      const QCursor* cursor = QGuiApplication::overrideCursor();
      shapes << (cursor != nullptr ? int(cursor->shape()) : -1);
    };
    // What every command writes: the output pane, or the preview's result box.
    connect(f_->ui.RichEdit2->document(), &QTextDocument::contentsChanged, this, record);
    // Edit4 is hidden but still signals a changed text, so a command that writes there and not to
    // the pane is caught too.
    connect(f_->ui.Edit4, &QLineEdit::textChanged, this, record);
    f_->form->findChild<TButton*>(name)->click();
    QVERIFY(!shapes.isEmpty());
    for (int shape : shapes) QCOMPARE(shape, int(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  }
};

SLOVOKRUT_WINDOW_TEST_MAIN(FormTest)
#include "window_form_test.moc"
