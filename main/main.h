#pragma once

// The main window. Text comes from the source pane RichEdit1, row by row as the pane lays
// it out, and crosses into code page 1251; the core's TransformLines runs each row through
// InsertSyllable (syllable from Edit3, Edit8 or Edit9) or SubstituteLetters, and each result
// row is appended to the output pane RichEdit2. Insertions add their trace to the hidden
// Edit7; the hidden Button2 turns Edit5 into Edit4 and puts the step into Edit6. Button1
// copies the source rows into RichEdit2 and replaces there the text of Edit1 by that of
// Edit2, through the clipboard, with the core's ReplaceAll. Failures go to the error box.

#include <QWidget>

#include "core/insert_syllable.h"
#include "core/substitute_letters.h"
#include "core/transform_lines.h"
#include "ui_main.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  Ui::TForm1 ui;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();

 private:
  void InsertInEveryLine(const TEdit& syllableBox, slovokrut::InsertMode mode);
  void SubstituteInEveryLine(slovokrut::SubstituteMode mode);
  void TransformEveryLine(std::optional<std::string_view> syllable,
                          const slovokrut::Transformation& transform);
};

/// The one main window of the process, set by the start-up before the loop runs.
extern TForm1* Form1;
