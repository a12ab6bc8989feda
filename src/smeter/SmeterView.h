#pragma once

#include <string>

#include "panel/WindowVisibility.h"

namespace veldrin {

enum class GraphColour { Red, Black };

// The pictures the Bar/Line button cmdLineBar alternates between.
enum class LineBarPicture { BarPic, LinePic };

// The S-meter history window frmSmeter. Graph positions are in the units of SmeterPic (twips
// in the design, 8160 x 1605), x to the right and y downwards from the top left corner. What
// is drawn stays drawn (hidden or covered, the window keeps its picture).
class SmeterView : public WindowVisibility {
public:
    virtual void eraseGraph() = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, GraphColour colour) = 0;
    virtual void setReadout(const std::string& text) = 0;  // lblSmInf
    virtual void setLineBarPicture(LineBarPicture picture) = 0;
};

}  // namespace veldrin
