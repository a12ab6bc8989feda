#pragma once

#include "control/SmeterGraphSink.h"
#include "smeter/SmeterHistory.h"

namespace veldrin {

class Clock;
class RadioSession;
class SmeterView;

// The S-meter history window frmSmeter: one sample a second drawn from right to left as bars
// or as a line, kept in SmeterHistory, with a read-out of the sample under the pointer. It is
// loaded once and samples whether it is shown or not.
class SmeterGraph : public SmeterGraphSink {
public:
    static constexpr double GraphWidth = 8160;   // W
    static constexpr double GraphHeight = 1605;  // H
    static constexpr int FirstSampleX = 7000;
    static constexpr int SampleStep = 10;
    static constexpr int ScrollStep = 1000;
    static constexpr double LineLift = 30;  // a line stroke starts this far above the last top

    SmeterGraph(SmeterView& view, const RadioSession& session, const Clock& clock);

    // --- SmeterGraphSink ---
    double graphHeight() const override { return GraphHeight; }
    void WriteGraph(double v) override;
    void loadShownThenHidden() override;

    // "Clear graphic / Restart" (cmdClr).
    void cmdClr_Click();
    // "Bar / Line" (cmdLineBar).
    void onLineBarClick();
    // "Hide" (cmdHide).
    void onHideClick();
    // Pointer moved over SmeterPic at graph x.
    void onGraphMouseMove(int x);

    const SmeterHistory& history() const { return history_; }
    int NextSampleX() const { return nextSampleX_; }
    bool BarMode() const { return barMode_; }
    double StrokeStartY() const { return strokeStartY_; }

private:
    void drawReferenceLines();
    void drawStroke(double v, int x);
    void scroll();

    SmeterView& view_;
    const RadioSession& session_;
    const Clock& clock_;
    SmeterHistory history_;
    int nextSampleX_ = FirstSampleX;
    bool barMode_ = true;
    double strokeStartY_ = GraphHeight;
};

// A sample height as the table keeps it: whole numbers without a decimal point ("1177").
std::string SmeterHeightText(double v);

}  // namespace veldrin
