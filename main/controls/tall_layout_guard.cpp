#include "main/controls/tall_layout_guard.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Qt starts a pass of its layout at the check point before the edit's block, which it keeps
// every 2,000 pixels or so and at least at the start of the block before.
constexpr qreal kCheckPointDistance = 4000;
// A line of pasted rich text may be taller than one of the pane's font.
constexpr qreal kTallestLine = 4;

bool LaidOut(const QTextBlock& block) {
  return block.layout() != nullptr && block.layout()->lineCount() > 0;
}

}  // namespace

TallLayoutGuard::TallLayoutGuard(QTextDocument& document, qreal lineSpacing)
    : QObject(&document), document_(document), lineSpacing_(lineSpacing) {
  // contentsChange comes after the edit and before Qt lays it out; contentsChanged once both
  // are done.
  connect(&document, &QTextDocument::contentsChange, this,
          [this](int from, int, int added) { BeforeLayout(from, added); });
  connect(&document, &QTextDocument::contentsChanged, this, [this] { AfterEdit(); });
}

bool TallLayoutGuard::MayCrossAPage(int from, int added) const {
  const QTextBlock block = document_.findBlock(from);
  const QTextBlock previous = block.previous();
  if (!LaidOut(block) || (previous.isValid() && !LaidOut(previous))) return true;
  // The block's place is still the one it had before the edit, which is where the pass
  // begins; what the edit adds is at most a line per character.
  const QTextBlock first = previous.isValid() ? previous : block;
  const qreal top = std::max<qreal>(0, first.layout()->position().y() - kCheckPointDistance);
  const qreal bottom = block.layout()->position().y() + block.layout()->boundingRect().height() +
                       (added + 1.0) * kTallestLine * lineSpacing_ + kCheckPointDistance;
  return std::floor(top / kPageHeight) != std::floor(bottom / kPageHeight);
}

void TallLayoutGuard::BeforeLayout(int from, int added) {
  if (page_ || document_.pageSize().isNull() || !MayCrossAPage(from, added)) return;
  page_ = document_.pageSize();
  document_.setPageSize(QSizeF(0, 0));
}

void TallLayoutGuard::AfterEdit() {
  if (!page_) return;
  const QSizeF page = *page_;
  page_.reset();
  document_.setPageSize(page);
}
