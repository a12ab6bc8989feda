#include "smeter/SmeterGraph.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "link/FrequencyData.h"
#include "platform/Clock.h"
#include "session/RadioSession.h"
#include "smeter/SmeterView.h"

namespace veldrin {

namespace {

std::string TimeText(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

// The height read back from the table; an unreadable cell counts as 0.
double HeightFrom(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace

std::string SmeterHeightText(double v) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v);
    return std::string(text, result.ptr);
}

SmeterGraph::SmeterGraph(SmeterView& view, const RadioSession& session, const Clock& clock)
    : view_(view), session_(session), clock_(clock) {
    // Window load.
    cmdClr_Click();
    nextSampleX_ = FirstSampleX;
    barMode_ = true;
    strokeStartY_ = std::floor(GraphHeight);
    view_.setLineBarPicture(LineBarPicture::LinePic);
}

void SmeterGraph::loadShownThenHidden() {
    // Start-up only shows the window to hide it again; what counts is the state it leaves,
    // minimised and hidden, which the first "SmeterGraphic" turns into a shown window.
    view_.minimiseWindow();
    view_.hideWindow();
}

void SmeterGraph::drawReferenceLines() {
    // S1, S3, ... S9, +20, +40, +60: the levels of the scale labels.
    for (int i = 1; i <= 15; i += 2) {
        const double y = GraphHeight - i * GraphHeight / 15;
        view_.drawLine(0, y, GraphWidth, y, GraphColour::Black);
    }
}

void SmeterGraph::drawStroke(double v, int x) {
    const double y = GraphHeight - v;
    view_.drawLine(x, strokeStartY_, x, y, GraphColour::Red);
    strokeStartY_ = barMode_ ? GraphHeight : std::round(y - LineLift);
}

void SmeterGraph::WriteGraph(double v) {
    if (nextSampleX_ > GraphWidth - 100) {
        scroll();
        return;
    }
    drawStroke(v, nextSampleX_);
    history_.setCell(nextSampleX_, SmeterHistory::Level, std::to_string(session_.status().SmeterLevel));
    history_.setCell(nextSampleX_, SmeterHistory::Height, SmeterHeightText(v));
    const auto& hz = session_.status().frequencyHz;
    history_.setCell(nextSampleX_, SmeterHistory::Frequency, hz ? TenDigitText(*hz) : std::string());
    history_.setCell(nextSampleX_, SmeterHistory::Time, TimeText(clock_.now()));
    nextSampleX_ += SampleStep;
}

void SmeterGraph::scroll() {
    // The whole graph moves left by 1000 units (100 samples); the sample of this call is
    // neither drawn nor stored, and the next one replaces the last moved sample.
    view_.eraseGraph();
    drawReferenceLines();
    int d = 0;
    for (int x = ScrollStep; x <= static_cast<int>(GraphWidth); x += SampleStep) {
        if (history_.cell(x, SmeterHistory::Level).empty()) continue;
        history_.copyRow(x, x - ScrollStep);
        drawStroke(HeightFrom(history_.cell(x - ScrollStep, SmeterHistory::Height)), x - ScrollStep);
        d = x - ScrollStep;
    }
    history_.clearColumn(SmeterHistory::Frequency, d, static_cast<int>(GraphWidth));
    nextSampleX_ = d;
}

void SmeterGraph::cmdClr_Click() {
    view_.eraseGraph();
    nextSampleX_ = FirstSampleX;
    drawReferenceLines();
    // Every column goes, not only the frequency: a sample from before the Clear would otherwise
    // come back, without read-out, at the first scroll after it.
    history_.clearAll();
}

void SmeterGraph::onLineBarClick() {
    if (barMode_) {
        barMode_ = false;
        view_.setLineBarPicture(LineBarPicture::BarPic);
    } else {
        barMode_ = true;
        view_.setLineBarPicture(LineBarPicture::LinePic);
    }
}

void SmeterGraph::onHideClick() {
    view_.minimiseWindow();
    view_.hideWindow();
}

void SmeterGraph::onGraphMouseMove(int x) { view_.setReadout(SmeterReadout(history_, x)); }

}  // namespace veldrin
