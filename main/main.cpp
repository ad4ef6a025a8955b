#include "main/main.h"

#include <QClipboard>
#include <QGuiApplication>
#include <optional>
#include <string>

#include "core/window/transform_lines.h"
#include "main/commands/cp1251_edge.h"
#include "main/commands/guarded_click.h"
#include "main/commands/guess_rows.h"
#include "main/commands/output_pane_replacement.h"
#include "main/commands/pane_round_trip.h"
#include "main/commands/syllable_text.h"
#include "main/commands/trace_box.h"
#include "main/controls/rich_edit_paragraphs.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  ui.setupUi(this);
  // The trace box is never shown and its text grows for the life of the window. A line edit
  // lays out the whole of its text again at every change, glyph by glyph, which would make
  // each insertion cost as much as all the insertions before it; with no echo there is
  // nothing to lay out, and the box's text is kept as it is.
  ui.Edit7->setEchoMode(QLineEdit::NoEcho);
  connect(ui.Button1, &QPushButton::clicked, this, GuardedClick(this, &TForm1::Button1Click));
  // Button4 and Button5 share a caption; the labels above their rows tell them apart.
  const SyllableBox edit3{ui.Edit3, ui.Button3};
  connect(ui.Button2, &QPushButton::clicked, this,
          GuardedClick(this, &TForm1::Button2Click, edit3));
  connect(ui.Button3, &QPushButton::clicked, this,
          GuardedClick(this, &TForm1::Button3Click, edit3));
  connect(ui.Button4, &QPushButton::clicked, this,
          GuardedClick(this, &TForm1::Button4Click, SyllableBox{ui.Edit8, ui.Button4, ui.Label6}));
  connect(ui.Button5, &QPushButton::clicked, this,
          GuardedClick(this, &TForm1::Button5Click, SyllableBox{ui.Edit9, ui.Button5, ui.Label3}));
  connect(ui.Button6, &QPushButton::clicked, this, GuardedClick(this, &TForm1::Button6Click));
  connect(ui.Button7, &QPushButton::clicked, this, GuardedClick(this, &TForm1::Button7Click));
  connect(ui.Button8, &QPushButton::clicked, this, GuardedClick(this, &TForm1::Button8Click));
  connect(ui.Button9, &QPushButton::clicked, this, GuardedClick(this, &TForm1::Button9Click));
  connect(ui.Button10, &QPushButton::clicked, this, GuardedClick(this, &TForm1::Button10Click));
}

void TForm1::InsertInEveryLine(const TEdit& syllableBox, slovokrut::InsertMode mode) {
  const std::string syllable = SyllableText(syllableBox.text());
  if (ui.CheckBox1->Checked()) {
    DecodeEveryParagraph(syllable, slovokrut::window::InsertionDecoding(mode));
    return;
  }
  TraceBox trace(*ui.Edit7);
  TransformEveryLine(syllable, slovokrut::window::Insertion(mode, trace.Sink()));
}

void TForm1::SubstituteInEveryLine(slovokrut::SubstituteMode mode) {
  if (ui.CheckBox1->Checked()) {
    DecodeEveryParagraph(std::nullopt, slovokrut::window::SubstitutionDecoding(mode));
    return;
  }
  TransformEveryLine(std::nullopt, slovokrut::window::Substitution(mode));
}

void TForm1::TransformEveryLine(std::optional<std::string_view> syllable,
                                const slovokrut::window::Transformation& transform) {
  RichEditAppend output(ui.RichEdit2->Lines());
  PaneRoundTrip rows(ui.RichEdit1->Lines(), output);
  try {
    slovokrut::window::TransformLines(rows, syllable, transform, rows.Sink());
  } catch (...) {
    // The rows done before the failure stay appended, as they would one by one.
    output.Flush();
    throw;
  }
  output.Flush();
}

void TForm1::DecodeEveryParagraph(std::optional<std::string_view> syllable,
                                  const slovokrut::window::Decoding& decode) {
  // A wrap at the pane's width may fall inside a word, where no game breaks a text: what is
  // decoded is the text by its own line breaks. A text that does not decode is refused whole.
  RichEditAppend output(ui.RichEdit2->Lines());
  const ParagraphList paragraphs(Paragraphs(*ui.RichEdit1->document()));
  PaneRoundTrip source(paragraphs, output);
  slovokrut::window::DecodeLines(source, syllable, decode, source.Sink());
  output.Flush();
}

void TForm1::Button1Click() {
  OutputPaneReplacement output(*ui.RichEdit2);
  output.CopyRows(ui.RichEdit1->Lines());
  // SetSelLength extends from the current selection start, so the start is set to 0 first;
  // together the two calls select the whole text for the copy.
  ui.Edit2->SetSelStart(0);
  ui.Edit2->SetSelLength(static_cast<std::size_t>(ui.Edit2->text().size()));
  ui.Edit2->CopyToClipboard();

  // An empty replacement deletes each occurrence. Otherwise every paste inserts what the
  // clipboard holds, which nothing in this program changes until the command ends.
  std::optional<QString> pasted = QString();
  if (!ui.Edit2->text().isEmpty()) {
    pasted = QGuiApplication::clipboard()->text();
    // Keeps two cases apart: an empty string means delete each occurrence, while no value means
    // Edit2 had text but the clipboard gave none back.
    if (pasted->isEmpty()) pasted.reset();
  }
  output.ReplaceAll(ui.Edit1->text(), pasted);
}

void TForm1::Button2Click() {
  const slovokrut::Cp1251Text line = ToCp1251(ui.Edit5->text());
  const std::string syllable = SyllableText(ui.Edit3->text());
  TraceBox trace(*ui.Edit7);
  const slovokrut::window::InsertedText result = slovokrut::window::InsertInText(
      line.bytes, syllable, slovokrut::InsertMode::VowelTemplate, trace.Sink());
  // The boxes are written only after the insertion has succeeded, so a refused text leaves the
  // earlier result and step in place. The characters set aside in `line.outside` rejoin the text
  // here.
  ui.Edit4->setText(FromCp1251(result.text, line.outside));
  ui.Edit6->setText(QString::number(result.step));
}

void TForm1::Button3Click() { InsertInEveryLine(*ui.Edit3, slovokrut::InsertMode::VowelTemplate); }
void TForm1::Button4Click() { InsertInEveryLine(*ui.Edit8, slovokrut::InsertMode::VowelEcho); }
void TForm1::Button5Click() { InsertInEveryLine(*ui.Edit9, slovokrut::InsertMode::ConsonantEcho); }
void TForm1::Button6Click() { SubstituteInEveryLine(slovokrut::SubstituteMode::PairSwap); }
void TForm1::Button7Click() { SubstituteInEveryLine(slovokrut::SubstituteMode::AlphabetReverse); }
void TForm1::Button8Click() { SubstituteInEveryLine(slovokrut::SubstituteMode::VowelSwap); }
void TForm1::Button9Click() { SubstituteInEveryLine(slovokrut::SubstituteMode::ConsonantSwap); }

void TForm1::Button10Click() {
  ui.Label4->clear();
  ui.Label4->setText(GuessRows(Paragraphs(*ui.RichEdit1->document()), ui.RichEdit2->Lines()));
}
