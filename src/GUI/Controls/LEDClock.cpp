/*
 * Computes the dots of a clock face from a size and a time, and paints them in a widget driven by
 * a timer. A tick compares the instance's second with the last one seen and asks for a repaint
 * when it differs; paintEvent then reads the time afresh, so the picture shows the moment of
 * painting. LEDClockFace depends on its arguments alone and knows nothing of the widget or its
 * colours.
 */
#include "GUI/Controls/LEDClock.h"

#include "Classes/Routines/DateTime.h"
#include "GUI/Controls/ColorBox.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Bit n lights segment n: 0 top, 1 upper left, 2 upper right, 3 middle, 4 lower left,
// 5 lower right, 6 bottom.
constexpr std::array<int, 10> cSegments{0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};

int Trunc(double iValue) {
    return static_cast<int>(std::trunc(iValue));
}

QRect Dot(int iX, int iY, int iSize) {
    return QRect(iX, iY, iSize, iSize);
}

// Draws one digit into the cell of iDW x iDH at (iX, iY) with dots of size iD. iDigit has to be 0
// to 9, as it indexes cSegments directly. A 1 is 0x24, bits 2 and 5, so only the two right-hand
// segments get dots.
void AddDigit(std::vector<QRect>& ioDots, int iDigit, int iX, int iY, int iDW, int iDH, int iD) {
    // Each of the ten steps up from the bottom moves a dot right by an eighth of its size, so the
    // top row stands 1.25 dots further right than the bottom one.
    const double slant = iD / 8.0;
    const int width = Trunc(iDW - slant * 5 - iD * 0.5);
    const int height = Trunc(iDH - iD * 0.5);
    const int segments = cSegments[static_cast<std::size_t>(iDigit)];
    auto lit = [segments](int iSegment) { return (segments >> iSegment) & 1; };
    // Horizontal segments: only rows 0, 5 and 10 of this grid carry dots, four each, at 0.5 to 3.5
    // fifths of the width.
    for (int i = 0; i <= 10; ++i) {
        const int y = Trunc(height / 10.0 * i + iY);
        if ((i == 0 && lit(0)) || (i == 5 && lit(3)) || (i == 10 && lit(6)))
            for (int j = 0; j <= 3; ++j)
                ioDots.push_back(Dot(Trunc((j + 0.5) * (width / 5.0) + iX + (10 - i) * slant), y, iD));
    }
    for (int i = 1; i <= 8; ++i) {
        // Vertical segments have four dots per half. The half step added to the lower ones leaves
        // a gap between 4 and 5.5, and its centre 4.75 / 9.5 is the height of the middle bar.
        const int y = i <= 4 ? Trunc(iY + height / 9.5 * i) : Trunc(iY + (i + 0.5) * height / 9.5);
        if ((i <= 4 && lit(1)) || (i >= 5 && lit(4)))
            ioDots.push_back(Dot(Trunc(iX + (10 - i) * slant), y, iD));
        if ((i <= 4 && lit(2)) || (i >= 5 && lit(5)))
            ioDots.push_back(Dot(Trunc(iX + 4 * (width / 5.0) + (10 - i) * slant), y, iD));
    }
}

} // namespace

TLEDClockFace LEDClockFace(int iWidth, int iHeight, int iHour, int iMinute, int iSecond) {
    TLEDClockFace face;
    const double w = iWidth;
    const double h = iHeight;
    // The ring keeps 10 pixels from the nearer edges, and all other sizes follow from r. For 300 x
    // 200, r is 90, a digit cell is 36 x 54 and a dot is 5.
    const int r = std::min(iWidth, iHeight) / 2 - 10;
    const int dw = Trunc(r / 2.5);
    const int dh = Trunc(r / 2.5 * 1.5);
    const int d = Trunc(r / 2.5 * 1.5 / 10);
    for (int i = 0; i <= 11; ++i) {
        const double a = i * std::numbers::pi / 6;
        face.HourMarks.push_back(
            Dot(Trunc(w / 2 + r * std::cos(a) - d / 2.0), Trunc(h / 2 + r * std::sin(a) - d / 2.0), d));
    }
    // The second ring lies one dot size inside the hour marks, so the two do not cover each other.
    const int r2 = r - d;
    // The current second is included: one dot at second 0, sixty at 59. Angle 0 points right, so
    // the - 15 moves the start to the top, and k = 15 lands on the right.
    for (int k = 0; k <= iSecond; ++k) {
        const double a = (k - 15) * std::numbers::pi / 30;
        face.SecondDots.push_back(
            Dot(Trunc(w / 2 + r2 * std::cos(a) - d / 2.0), Trunc(h / 2 + r2 * std::sin(a) - d / 2.0), d));
    }
    // The upper dot stands three quarters of a dot further right than the lower one, leaning the
    // same way as the digits.
    face.Colon.push_back(Dot(Trunc(w / 2 + d / 8.0), Trunc(h / 2 - dh / 5.0), d));
    face.Colon.push_back(Dot(Trunc(w / 2 - 5 * d / 8.0), Trunc(h / 2 + dh / 5.0), d));
    const int top = Trunc(h / 2 - dh * 0.5);
    // The cells leave a gap of 0.2 dw around the centre for the colon. An hour below 10 is shown
    // with a leading zero.
    AddDigit(face.Digits, iHour / 10, Trunc(w / 2 - dw * 2.1), top, dw, dh, d);
    AddDigit(face.Digits, iHour % 10, Trunc(w / 2 - dw * 1.1), top, dw, dh, d);
    AddDigit(face.Digits, iMinute / 10, Trunc(w / 2 + dw * 0.1), top, dw, dh, d);
    AddDigit(face.Digits, iMinute % 10, Trunc(w / 2 + dw * 1.1), top, dw, dh, d);
    return face;
}

TLEDClock::TLEDClock(QWidget* iParent, IInstanceDataPtr iInstance)
    : QWidget(iParent), fInstance(std::move(iInstance)), fTimer(new QTimer(this)) {
    // Qt does not clear the background of such a widget first, so paintEvent has to cover its
    // whole area, which the filled picture does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fTimer->setInterval(cCheckInterval);
    QObject::connect(fTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    fTimer->start();
}

TLEDClock::~TLEDClock() {
    fTimer->stop();
}

void TLEDClock::SetBackgroundColor(TColor iColor) {
    fBackgroundColor = iColor;
    update();
}

void TLEDClock::SetDotColor(TColor iColor) {
    fDotColor = iColor;
    update();
}

void TLEDClock::TimerTick() {
    QDate date;
    QTime time;
    DecodeDateTime(fInstance->FakeNow(), date, time);
    // fLastSecond starts at -1, which no second equals, so the first valid time always brings a
    // repaint.
    if (time.second() == fLastSecond)
        return;
    fLastSecond = time.second();
    update();
}

void TLEDClock::paintEvent(QPaintEvent*) {
    // One off-screen picture per paint, so that the face never flickers.
    const qreal ratio = devicePixelRatioF();
    // The picture is sized in device pixels: 200 x 100 at a ratio of 2 becomes 400 x 200. With the
    // ratio set on it, the drawing below still uses widget coordinates.
    QPixmap picture(QSize(width(), height()) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(ColorOfTColor(fBackgroundColor));
    QDate date;
    QTime time;
    DecodeDateTime(fInstance->FakeNow(), date, time);
    // A side below the ring's margin leaves nothing sensible to draw.
    if (std::min(width(), height()) / 2 - 10 > 0) {
        // The painter lives only in this block, so it has let go of the picture before that is
        // drawn on the widget.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor dot = ColorOfTColor(fDotColor);
        painter.setPen(dot);
        painter.setBrush(dot);
        const TLEDClockFace face = LEDClockFace(width(), height(), time.hour(), time.minute(), time.second());
        // The ellipses are made a pixel smaller because the pen's outline adds about that much
        // again.
        for (const std::vector<QRect>* part : {&face.HourMarks, &face.SecondDots, &face.Colon, &face.Digits})
            for (const QRect& rect : *part)
                painter.drawEllipse(rect.adjusted(0, 0, -1, -1));
    }
    QPainter(this).drawPixmap(0, 0, picture);
}
