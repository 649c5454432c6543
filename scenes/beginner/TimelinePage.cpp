/*
 * Plays a fixed list of timed pictures by giving each its own delayed sequence, all started
 * together after the previous run is cleared.
 */
#include "scenes/beginner/TimelinePage.h"

#include "platform/Delay.h"
#include "platform/Sequence.h"

bool TimelinePage::init() {
  if (!Page::init()) return false;
  if (!_withLegend) return true;
  _legend = buildLegendRow();
  return !_legend.empty();
}

void TimelinePage::start() {
  stop();
  fadeInLegend(_legend);
  addBasePicture();
  for (const Shot& shot : _shots) {
    switch (shot.kind) {
      case Kind::SHOW: showInBox(shot.name, shot.t); break;
      case Kind::BLINK: blinkInBox(shot.name, shot.t); break;
      // The picture is loaded at the start, so the box has its size before the blink.
      case Kind::PLACED_BLINK:
        addImageWithAction(picture(shot.name), platform::Sequence::create({platform::Delay::create(shot.t), blink()}));
        break;
    }
  }
}

void TimelinePage::stop() {
  hideLegend(_legend);
  clearImageBox();
}
