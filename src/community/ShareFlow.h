#pragma once

#include <QString>
#include <functional>

class ViewController;

// Sharing an ad from a screen, start to end: the share picker (with its hint
// line) on the front window; for a chosen target the share of the ad's text,
// title and link with a screenshot of the front window, presented over
// `parent`; after a successful share the claim of one more shake for the ad.
// The shake result panel and the ad detail call it.
class ShareFlow {
 public:
  ShareFlow() = delete;

  struct AdShare {
    QString advid;  // the ad whose extra shake is claimed
    QString title;
    QString text;
    QString url;  // empty: no link
  };
  // Runs once: true only when the share succeeded and the server granted the
  // extra shake; false for a closed picker, a failed share or a refused claim.
  using Done = std::function<void(bool granted)>;

  // The screenshot waits for the picker to slide away; it is taken only
  // while `parent` is still alive, and nothing is shared once it is gone.
  static void shareAd(ViewController* parent, const AdShare& share, Done done = {});
};
