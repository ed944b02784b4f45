#pragma once

#include <QString>

class Button;
class ImageView;
class Label;
class View;

// Builders for the parts the wallet detail headers (coins, bonus) share: the
// top bar with its back button, title and small total, the centred icon and
// large total, and the round outlined buttons.
namespace WalletHeaderParts {

// The white back arrow at the left of the top bar.
Button* addBackButton(View* header);
// The screen's title beside the back button.
Label* addBarTitle(View* header, const QString& text);
// The small total at the right of the top bar, hidden until collapsed.
Label* addSmallCount(View* header, double width);
// A centred square icon at `y`.
ImageView* addIcon(View* header, double width, double y, double size, const QString& imageName);
// The large centred total at `y`.
Label* addBigCount(View* header, double width, double y);
// A white outlined button with round ends; the caller places it.
Button* roundButton(const QString& title);
// The small total's alpha: it shows only once the header has fully collapsed.
double smallCountAlpha(double percentage);

}  // namespace WalletHeaderParts
