// The icon the menu entry shows (the installed SVG and the PNGs rendered from it) is the picture the
// program paints as its window icon, so the two cannot part.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>

#include "GuiTestSupport.h"
#include "ui/ProgramIcon.h"

namespace veldrin::guitest {
namespace {

QImage renderedSvg(int size) {
    QSvgRenderer renderer(QStringLiteral(VELDRIN_ICON_SVG));
    EXPECT_TRUE(renderer.isValid()) << VELDRIN_ICON_SVG;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

// Pixels whose colour or opacity differ by more than antialiasing of an edge can explain.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > 64) ++count;
        }
    }
    return count;
}

TEST(ProgramIcon, InstalledSvgShowsTheWindowIcon) {
    ensureApplication();
    for (int size : {16, 48, 128}) {
        SCOPED_TRACE(size);
        const QImage painted =
            ui::programIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(painted.size(), QSize(size, size));
        const QImage svg = renderedSvg(size);
        // Edges may round to the neighbouring pixel; shapes and colours must be the same.
        EXPECT_LE(differingPixels(painted, svg), size * size / 100);
    }
}

TEST(ProgramIcon, ComparisonSeesAnotherPicture) {
    ensureApplication();
    const int size = 48;
    const QImage painted =
        ui::programIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage moved = renderedSvg(size);
    // The red button a little lower, as a drawing changed on one side only would show it.
    QPainter painter(&moved);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 128, 128));
    painter.drawEllipse(QPointF(size * 0.5, size * 0.3), size * 0.08, size * 0.08);
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QPointF(size * 0.5, size * 0.4), size * 0.08, size * 0.08);
    painter.end();
    EXPECT_GT(differingPixels(painted, moved), size * size / 100);
}

}  // namespace
}  // namespace veldrin::guitest
