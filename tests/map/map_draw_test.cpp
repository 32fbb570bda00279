// What the map picture shows, pixel by pixel; every expected colour comes from
// the drawing rules worked by hand for the fixture's 192 x 144 map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "map/map_draw.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "map/map_writer.h"
#include "tests/map/map_fixture.h"
#include "vscreen/screen_move.h"
#include "vscreen/view_writer.h"

namespace orv::test {
namespace {

constexpr Color kNorm = 0x00F000, kGrad = 0x000080, kAct = 0x0000A0, kFix = 0x00C0C0;
constexpr Color kLight = 0xFFFFFE, kShadow = 0x010101, kFrame = 0x00FFFF;
// On the page right of the view: screen (1280, 256)-(1792, 640) is virtual
// (2304, 1024)-(2816, 1408), map pixels (144, 64)-(176, 88), clear of the
// view frame at (64, 48)-(128, 96).
constexpr Rect kWin{1280, 256, 1792, 640};

struct Marks : MapScreen {
    Marks() {
        Settings& set = app.settings;
        set.SplitEnabled = 0;
        set.WindowFrames = 1;
        set.FrameGradient = 0;
        set.Frame_Norm = kNorm;
        set.Frame_Grad = kGrad;
        set.Frame_Act = kAct;
        set.Frame_Fix = kFix;
        set.Frame_Light = kLight;
        set.Frame_Shadow = kShadow;
        set.FrameColor = kFrame;
        // Out of the table: the other programs' windows alone, the top one first.
        world.SetVisible(map().hWnd(), false);
    }
};

TEST(MapDividers, ThreePixelsLightCentreDarkInEachSplitMode) {
    // Grey 128 background. Mode 0: dark 80 % of it over black (102), light
    // 70 % of it over white (166), centre itself. Mode 1 with red: dark is
    // 75 % of (50 % over black = 64) over red, light 75 % of (191.5 -> 192)
    // over red, centre 45 % of the grey over red.
    struct Case {
        int16_t mode;
        Color light, centre, dark;
    };
    const Case cases[] = {
        {0, 0xA6A6A6, 0x808080, 0x666666},
        {1, 0x9090D0, 0x3A3AC6, 0x303070},
    };
    for (const Case& c : cases) {
        MapScreen m;
        m.app.settings.SplitEnabled = 1;
        m.app.settings.SplitMode = c.mode;
        m.app.settings.SplitColor = 0x0000FF;
        m.Draw();
        SCOPED_TRACE(c.mode);
        // Page borders at map pixels x 64, 128 and y 48, 96; away from the view frame.
        for (int32_t x : {64, 128}) {
            EXPECT_EQ(m.Px(x - 1, 10), c.light);
            EXPECT_EQ(m.Px(x, 10), c.centre);
            EXPECT_EQ(m.Px(x + 1, 10), c.dark);
        }
        for (int32_t y : {48, 96}) {
            EXPECT_EQ(m.Px(20, y - 1), c.light);
            EXPECT_EQ(m.Px(20, y), c.centre);
            EXPECT_EQ(m.Px(20, y + 1), c.dark);
        }
        EXPECT_EQ(m.Px(62, 10), kMapBack);
        EXPECT_EQ(m.Px(66, 10), kMapBack);
    }
}

TEST(MapDividers, NoneOnASinglePage) {
    MapScreen m;
    m.Setup(1, 1, {1024, 768});
    m.app.settings.SplitEnabled = 1;
    m.app.settings.FrameColor = kMapBack;
    m.Draw();
    const Image& pic = m.map().pctLdr.Picture();
    for (int32_t y = 0; y < pic.Height(); ++y)
        for (int32_t x = 0; x < pic.Width(); ++x) ASSERT_EQ(pic.GetPixel(x, y), kMapBack) << x << "," << y;
}

TEST(MapMarks, FillLightAndShadowEdgesWhereTheTransformPutsThem) {
    Marks m;
    m.Add("App", kWin);
    m.world.SetForeground(0);
    m.Draw();
    EXPECT_EQ(m.Px(160, 76), kNorm);
    EXPECT_EQ(m.Px(160, 64), kLight);   // top
    EXPECT_EQ(m.Px(144, 76), kLight);   // left
    EXPECT_EQ(m.Px(160, 88), kShadow);  // bottom
    EXPECT_EQ(m.Px(176, 76), kShadow);  // right
    EXPECT_EQ(m.Px(144, 64), kLight);   // corners: light drawn first, shadow over it
    EXPECT_EQ(m.Px(176, 88), kShadow);
    EXPECT_EQ(m.Px(177, 76), kMapBack);
    EXPECT_EQ(m.Px(160, 89), kMapBack);
    EXPECT_EQ(m.Px(160, 63), kMapBack);
    EXPECT_EQ(m.Px(143, 76), kMapBack);
}

// A busy program applies a queued move only when it answers again; until
// then its window is drawn where the move sends it, not where it still is.
TEST(MapMarks, AWindowWhoseMoveIsStillQueuedIsDrawnWhereItIsGoing) {
    Marks m;
    const WindowHandle h = m.Add("App", kWin);
    m.world.SetForeground(0);
    m.Rescan();
    m.world.Get(h).sleeping = true;
    ScreenMove(m.app, m.app.state.view.ViewPos.x + 1024, m.app.state.view.ViewPos.y);
    ASSERT_EQ(m.RectOf(h), kWin) << "the sleeping program has not moved it yet";
    m.app.mapView().Redraw();
    // The same virtual place as before the move, so the same map pixels.
    EXPECT_EQ(m.Px(160, 76), kNorm);
    EXPECT_EQ(m.Px(144, 64), kLight);
    EXPECT_EQ(m.Px(176, 88), kShadow);
}

// The poll tick redraws only when something the map shows has changed.
TEST(MapRedraw, TheTickDrawsOnlyWhenWhatTheMapShowsChanged) {
    struct Case {
        const char* change;
        void (*act)(Marks&, WindowHandle);
        bool draws;
    };
    const Case cases[] = {
        {"nothing", [](Marks&, WindowHandle) {}, false},
        {"its program moved the window", [](Marks& m, WindowHandle h) { m.world.Get(h).rect = kWin.Offset(-320, 0); }, true},
        {"another window came to the front", [](Marks& m, WindowHandle h) { m.world.SetForeground(h); }, true},
        {"the pointer is over a mark", [](Marks& m, WindowHandle) { MapWriter::Map(m.app.state).HoverWindowIndex = 0; }, true},
        {"the picture was cleared", [](Marks& m, WindowHandle) { ClearMapPicture(m.app.lader(), m.app.ui(), CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Marks m;
        const WindowHandle h = m.Add("App", kWin);
        m.world.SetForeground(0);
        m.Draw();
        ASSERT_FALSE(m.app.mapView().RedrawIfChanged()) << "drawn just now";
        c.act(m, h);
        EXPECT_EQ(m.app.mapView().RedrawIfChanged(), c.draws);
        // Drawn or not, the picture shows the window where it is now: the view
        // starts at virtual x 1024 and a map pixel is 16 virtual pixels.
        EXPECT_NE(m.Px((m.RectOf(h).left + 1024) / 16 + 6, 76), kMapBack);
        EXPECT_FALSE(m.app.mapView().RedrawIfChanged());
    }
}

// After a page move the map is drawn once, with every window the move sent
// away where it is going: read once by the move, no window is asked again
// while its owner is busy applying the move.
TEST(MapRedraw, APageMoveDrawsTheMapOnceWithoutAskingTheWindowsAgain) {
    Marks m;
    const std::vector<Rect> places = {{100, 100, 400, 300}, {300, 200, 700, 500}, kWin};
    std::vector<WindowHandle> windows;
    for (const Rect& r : places) windows.push_back(m.Add("W" + std::to_string(windows.size()), r));
    m.world.SetForeground(0);
    m.Rescan();
    m.world.Get(windows[1]).sleeping = true;  // its move stays queued
    const int refreshes = m.s.sim.ui.RefreshCount(m.map().pctLdr);
    m.world.windowRectQuestions.clear();

    ScreenMove(m.app, m.app.state.view.ViewPos.x + 1024, m.app.state.view.ViewPos.y);

    EXPECT_EQ(m.s.sim.ui.RefreshCount(m.map().pctLdr), refreshes + 1);
    for (const WindowHandle h : windows)
        EXPECT_EQ(m.world.windowRectQuestions[h], 1) << m.world.Get(h).className;
    // Where the move sends them, the sleeping one too: the marks are as
    // a later read finds them.
    const Lader::Scene drawn = m.map().drawnScene;
    EXPECT_FALSE(m.app.mapView().RedrawIfChanged());
    ASSERT_EQ(drawn.windows.size(), static_cast<size_t>(m.app.WindowCount));
    for (size_t k = 0; k < windows.size(); ++k) {
        const auto it = std::find_if(drawn.windows.begin(), drawn.windows.end(),
                                     [&](const Lader::Scene::Window& w) { return w.handle == windows[k]; });
        ASSERT_NE(it, drawn.windows.end());
        EXPECT_TRUE(it->drawn);
        EXPECT_EQ(it->rect, places[k].Offset(-1024, 0)) << k;
    }
}

TEST(MapMarks, ColourOfEachKindOfWindow) {
    struct Case {
        const char* what;
        const char* exe;
        bool foreground;
        int16_t gradient;
        Color fill;
    };
    const Case cases[] = {
        {"plain window", "app.exe", false, 0, kNorm},
        {"foreground window", "app.exe", true, 0, kAct},
        {"window that never moves", "saver.scr", false, 0, kFix},
        {"foreground window that never moves", "saver.scr", true, 0, kAct},
        {"plain window, gradient on, alone at the top", "app.exe", false, 1, kNorm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marks m;
        m.app.settings.FrameGradient = c.gradient;
        const WindowHandle w = m.Add("App", kWin, 1000, c.exe);
        if (c.foreground) m.world.SetForeground(w);
        else m.world.SetForeground(0);
        m.Draw();
        EXPECT_EQ(m.Px(160, 76), c.fill);
    }
}

// A window on a held monitor is drawn as one that stays; the same window
// with the monitors together, or one on another page, as a plain one. Screen
// (256, 256)-(768, 640) is map pixels (80, 64)-(112, 88), inside the view.
TEST(MapMarks, AWindowOnAHeldMonitorIsDrawnAsStaying) {
    const struct {
        const char* what;
        int16_t mode;
        Rect window;
        Point probe;  // map pixels, inside the mark
        Color fill;
    } cases[] = {
        {"in view, the monitor held", 2, {256, 256, 768, 640}, {96, 76}, kFix},
        {"in view, the monitors together", 0, {256, 256, 768, 640}, {96, 76}, kNorm},
        {"in view, each its own pages", 1, {256, 256, 768, 640}, {96, 76}, kNorm},
        {"on the page to the right, the monitor held", 2, kWin, {160, 76}, kNorm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Marks m;
        m.app.settings.MonitorPages = c.mode;
        m.app.settings.HeldMonitors = 1 << 1;
        m.Add("App", c.window, 1000, "app.exe");
        m.world.SetForeground(0);
        m.Draw();
        EXPECT_EQ(m.Px(c.probe.x, c.probe.y), c.fill);
    }
}

TEST(MapMarks, GradientFollowsTheZOrder) {
    Marks m;
    Settings& s = m.app.settings;
    s.FrameGradient = 1;
    s.Frame_Norm = 0xF0F0F0;
    s.Frame_Grad = 0x808080;
    // Added bottom first; apart from each other, on the page right of the view.
    const WindowHandle bottom = m.Add("C", {1024, 400, 1200, 600});
    const WindowHandle middle = m.Add("B", {1300, 400, 1500, 600});
    const WindowHandle top = m.Add("A", {1600, 400, 1800, 600});
    m.world.SetForeground(0);
    // Only the three in the table: the map itself leaves it while hidden.
    m.world.SetVisible(m.map().hWnd(), false);
    m.Draw();
    ASSERT_EQ(m.app.WindowCount, 3);
    const auto centreOf = [&](WindowHandle h) {
        const MapMark mark = CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state).MarkOf(m.RectOf(h));
        return Point{RoundToInt((mark.topLeft.x + mark.bottomRight.x) / 2),
                     RoundToInt((mark.topLeft.y + mark.bottomRight.y) / 2)};
    };
    const Point t = centreOf(top), mid = centreOf(middle), b = centreOf(bottom);
    EXPECT_EQ(m.Px(t.x, t.y), 0xF0F0F0);
    EXPECT_EQ(m.Px(mid.x, mid.y), 0xCACACA);
    EXPECT_EQ(m.Px(b.x, b.y), 0xA5A5A5);
}

TEST(MapMarks, MinimisedWindowsAndTheDesktopAreNeverDrawn) {
    for (int16_t frames : {1, 2}) {
        Marks m;
        m.app.settings.WindowFrames = frames;
        const WindowHandle minimised = m.Add("App", kWin);
        m.world.Get(minimised).style |= ws::kStyleMinimize;
        m.world.Get(minimised).classSmallIcon = 7;
        m.world.icons[7] = Image(8, 8, 0x0000FF);
        m.Add("Progman", {0, 0, 1024, 768});
        m.world.SetForeground(0);
        m.Draw();
        SCOPED_TRACE(frames);
        EXPECT_EQ(m.Px(160, 76), kMapBack);  // the minimised window's place
        EXPECT_EQ(m.Px(144, 64), kMapBack);  // and its icon's
        EXPECT_EQ(m.Px(96, 70), kMapBack);   // inside the desktop's place, inside the view
    }
}

TEST(MapMarks, HoveredWindowIsOutlinedOnly) {
    Marks m;
    m.app.settings.WindowFrames = 0;
    m.Add("App", kWin);
    m.world.SetForeground(0);
    m.Rescan();
    MapWriter::Map(m.app.state).HoverWindowIndex = 0;
    m.app.mapView().Redraw();
    EXPECT_EQ(m.Px(160, 64), kNorm);
    EXPECT_EQ(m.Px(176, 76), kNorm);
    EXPECT_EQ(m.Px(160, 76), kMapBack);
    // The window the menu works on gets the whole mark, frames off or not.
    MapWriter::Map(m.app.state).HoverWindowIndex = -1;
    MapWriter::Map(m.app.state).SelectedWindowIndex = 0;
    m.app.mapView().Redraw();
    EXPECT_EQ(m.Px(160, 76), kNorm);
    EXPECT_EQ(m.Px(160, 64), kLight);
}

TEST(MapIcons, CentredOnTheWindowsCornerFromItsOwnIconClassOwnerExecutableOrDefault) {
    // Handles 1-4 can be drawn; 9 is one the system hands out but cannot draw
    // (another process's icon under Wine).
    constexpr Color kWindows = 0x0000FF, kClassSmall = 0x00FF00, kClass = 0xFF0000, kOwners = 0x00FFFF,
                    kExe = 0xFF00FF;
    constexpr uintptr_t kUndrawable = 9;
    struct Case {
        const char* what;
        uintptr_t windowIcon, classSmallIcon, classIcon, ownerIcon;
        bool exeIcon;
        bool hung;
        Color corner;  // the icon's top-left pixel
    };
    const Case cases[] = {
        {"the window's own icon first", 1, 2, 3, 4, true, false, kWindows},
        {"then its class's small icon", 0, 2, 3, 4, true, false, kClassSmall},
        {"then its class's icon", 0, 0, 3, 4, true, false, kClass},
        {"then its owner's class icon", 0, 0, 0, 4, true, false, kOwners},
        {"then its executable's", 0, 0, 0, 0, true, false, kExe},
        {"an icon that cannot be drawn is passed over", kUndrawable, 2, 3, 4, true, false, kClassSmall},
        {"none of them drawable: the executable's", kUndrawable, kUndrawable, kUndrawable, kUndrawable, true, false, kExe},
        {"a hung window is not asked: its class's", 1, 2, 3, 4, true, true, kClassSmall},
        {"nothing at all: the default icon", 0, 0, 0, 0, false, false, 0x202020},  // its outline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marks m;
        m.app.settings.WindowFrames = 0;
        m.app.state.MapIconSize = 8;
        m.world.icons[1] = Image(4, 4, kWindows);
        m.world.icons[2] = Image(4, 4, kClassSmall);
        m.world.icons[3] = Image(4, 4, kClass);
        m.world.icons[4] = Image(4, 4, kOwners);
        if (c.exeIcon) m.world.exeIcons["app.exe"] = Image(4, 4, kExe);
        const WindowHandle owner = m.Add("Owner", {-3000, -3000, -2900, -2900});
        m.world.Get(owner).classSmallIcon = c.ownerIcon;
        m.world.Get(owner).exeName = "owner.exe";
        const WindowHandle w = m.Add("App", kWin);
        sim::SimWindow& sw = m.world.Get(w);
        sw.parent = owner;
        sw.smallIcon = c.windowIcon;
        sw.classSmallIcon = c.classSmallIcon;
        sw.classIcon = c.classIcon;
        sw.processId = 2000;
        sw.hung = c.hung;
        m.Draw();
        // Corner (144, 64); an 8-pixel icon covers (140, 60)-(147, 67).
        EXPECT_EQ(m.Px(140, 60), c.corner);
        EXPECT_EQ(m.Px(139, 60), kMapBack);
        EXPECT_EQ(m.Px(140, 59), kMapBack);
        EXPECT_NE(m.Px(147, 67), kMapBack);
        EXPECT_EQ(m.Px(148, 67), kMapBack);
        EXPECT_EQ(m.Px(147, 68), kMapBack);
        EXPECT_TRUE(m.world.waits.empty()) << "drawing the map waited for a window";
    }
}

TEST(MapIcons, AWindowIsAskedForItsIconOnceWhileItIsTracked) {
    Marks m;
    m.app.settings.WindowFrames = 0;
    m.app.state.MapIconSize = 8;
    m.world.icons[1] = Image(4, 4, 0x0000FF);
    m.world.icons[2] = Image(4, 4, 0x00FF00);
    const WindowHandle w = m.Add("App", kWin);
    m.world.Get(w).smallIcon = 1;
    m.Draw();
    EXPECT_EQ(m.Px(140, 60), 0x0000FFu);
    // A later icon is not read again on every tick: the map keeps the first.
    m.world.Get(w).smallIcon = 2;
    m.Draw();
    EXPECT_EQ(m.Px(140, 60), 0x0000FFu);
}

TEST(MapTitles, TheFullScreenMapNamesEachWindowInsideItsMark) {
    // The sim sets each character as a block of ink 5 pixels wide in a
    // 6-pixel column, rows 1 to 11 of a 13-pixel line; "App window" is
    // "A", "p", "p", a blank, ... The title starts 2 pixels inside the box
    // (1 below its top edge) and is cut at the box; black on the light fill.
    struct Case {
        const char* what;
        bool fullScreen;
        Color fill;
        Color ink;  // of the first character; the fill where none is drawn
    };
    const Case cases[] = {
        {"full screen, light fill", true, kNorm, 0x000000},
        {"full screen, dark fill", true, kGrad, 0xFFFFFF},
        {"the normal map names none", false, kNorm, kNorm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Marks m;
        m.app.settings.Frame_Norm = c.fill;
        const WindowHandle w = m.Add("App", kWin);
        m.world.SetForeground(0);
        if (c.fullScreen) m.app.mapView().ToggleFull();
        m.Draw();
        const MapTransform t = CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state);
        const MapMark mark = t.MarkOf(m.world.Get(w).rect);
        const int32_t x1 = t.PixelX(static_cast<float>(mark.topLeft.x * t.twipsPerPixel.x));
        const int32_t y1 = t.PixelY(static_cast<float>(mark.topLeft.y * t.twipsPerPixel.y));
        const int32_t x2 = t.PixelX(static_cast<float>(mark.bottomRight.x * t.twipsPerPixel.x));
        ASSERT_GT(x2 - x1, 24) << "room for the first characters";
        const auto px = [&m](int32_t x, int32_t y) { return m.map().pctLdr.Picture().GetPixel(x, y); };
        // "A": columns x1 + 2 ... x1 + 6, rows y1 + 2 ... y1 + 12.
        EXPECT_EQ(px(x1 + 2, y1 + 2), c.ink);
        EXPECT_EQ(px(x1 + 6, y1 + 12), c.ink);
        EXPECT_EQ(px(x1 + 7, y1 + 5), c.fill) << "the gap between two characters";
        EXPECT_EQ(px(x1 + 2, y1 + 13), c.fill) << "below the line";
        // The blank after "App" leaves its column clear.
        EXPECT_EQ(px(x1 + 2 + 18 + 2, y1 + 5), c.fill);
        EXPECT_EQ(px(x2, y1 + 5), kShadow) << "cut at the box's right edge";
    }
}

TEST(MapIcons, PartlyClearIconsBlendWithTheMap) {
    Marks m;
    m.app.settings.WindowFrames = 0;
    m.app.state.MapIconSize = 8;
    Image icon(8, 8, 0);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) icon.SetAlpha(x, y, 0);  // clear
    icon.SetPixel(4, 4, 0x0000FF);  // one opaque red pixel
    icon.SetAlpha(4, 4, 255);
    icon.SetPixel(5, 4, 0xFFFFFF);  // one half-covered white pixel
    icon.SetAlpha(5, 4, 128);
    m.world.icons[1] = icon;
    m.world.Get(m.Add("App", kWin)).classSmallIcon = 1;
    m.Draw();
    EXPECT_EQ(m.Px(140, 60), kMapBack);
    EXPECT_EQ(m.Px(144, 64), 0x0000FF);
    // 128/255 of white over grey 128: (255 * 128 + 128 * 127 + 127) / 255 = 192.
    EXPECT_EQ(m.Px(145, 64), 0xC0C0C0);
}

TEST(MapViewFrame, DrawnLastInTheFrameColour) {
    Marks m;
    m.Draw();
    // The centre page: map pixels (64, 48)-(128, 96).
    for (Point p : {Point{64, 70}, Point{128, 70}, Point{100, 48}, Point{100, 96}}) EXPECT_EQ(m.Px(p.x, p.y), kFrame);
    EXPECT_EQ(m.Px(100, 70), kMapBack);
    EXPECT_EQ(m.Px(63, 70), kMapBack);
    EXPECT_EQ(m.Px(129, 70), kMapBack);
}

TEST(MapViewFrame, AllFourEdgesShowOnEveryPage) {
    // Page (i, j) spans map pixels 64 i to 64 (i + 1) and 48 j to 48 (j + 1);
    // the last column's right edge and the last row's bottom edge would lie
    // one pixel past the 192 x 144 picture, so they take its last pixel.
    for (int32_t j = 0; j < 3; ++j) {
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            Marks m;
            ViewWriter::View(m.app.state).ViewPos = {1024 * i, 768 * j};
            m.Draw();
            const int32_t l = 64 * i, t = 48 * j, r = std::min(64 * (i + 1), 191), b = std::min(48 * (j + 1), 143);
            const int32_t cx = (l + r) / 2, cy = (t + b) / 2;
            EXPECT_EQ(m.Px(l, cy), kFrame) << "left";
            EXPECT_EQ(m.Px(r, cy), kFrame) << "right";
            EXPECT_EQ(m.Px(cx, t), kFrame) << "top";
            EXPECT_EQ(m.Px(cx, b), kFrame) << "bottom";
            EXPECT_NE(m.Px(cx, cy), kFrame);
        }
    }
}

TEST(MapViewFrame, DragFrameMovesOnlyTheFrame) {
    Marks m;
    m.Add("App", kWin);
    m.world.SetForeground(0);
    m.Draw();
    // The frame of a view at virtual (0, 0): the top-left page.
    DrawDragFrame(m.app.lader(), m.app.settings, m.app.state, 0, 0);
    EXPECT_EQ(m.Px(30, 0), kFrame);
    EXPECT_EQ(m.Px(64, 30), kFrame);
    EXPECT_EQ(m.Px(100, 96), kMapBack);  // the old frame is gone
    EXPECT_EQ(m.Px(160, 76), kNorm);     // the window stays
    EXPECT_EQ(m.Px(160, 64), kLight);
    // And again: the buffer still holds the map without any frame.
    DrawDragFrame(m.app.lader(), m.app.settings, m.app.state, 2048, 1536);
    EXPECT_EQ(m.Px(30, 0), kMapBack);
    // The bottom-right page: (128, 96) to the picture's edges.
    EXPECT_EQ(m.Px(128, 130), kFrame);
    EXPECT_EQ(m.Px(160, 96), kFrame);
    EXPECT_EQ(m.Px(160, 76), kNorm);
}

TEST(MapViewFrame, SpriteBufferFollowsAGrowingPicture) {
    Marks m;
    m.Draw();
    m.map().pctLdr.Move(0, 0, 5760, 4320);
    m.Draw();
    EXPECT_GE(m.map().SpriteBuffer().Width(), 384);
    EXPECT_GE(m.map().SpriteBuffer().Height(), 288);
    DrawDragFrame(m.app.lader(), m.app.settings, m.app.state, 0, 0);
    // Centre page of the larger map, (128, 96)-(256, 192): its frame is erased everywhere.
    EXPECT_EQ(m.Px(250, 192), kMapBack);
    EXPECT_EQ(m.Px(256, 150), kMapBack);
    EXPECT_EQ(m.Px(128, 0), kFrame);
}

TEST(MapHitTest, APointTheHitTestAcceptsLiesOnTheDrawnMark) {
    for (int16_t frames : {0, 1, 2}) {
        SCOPED_TRACE(frames);
        Marks m;
        m.app.settings.WindowFrames = frames;
        m.app.settings.FrameColor = kMapBack;  // no frame drawn over the marks
        m.app.state.MapIconSize = 8;
        m.world.icons[1] = Image(4, 4, 0x0000FF);
        const WindowHandle w = m.Add("App", {1290, 270, 1777, 633});  // corners off the map pixel grid
        m.world.Get(w).classSmallIcon = 1;
        m.world.SetForeground(0);
        m.Draw();
        const MapTransform t = CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state);
        const Image& pic = m.map().pctLdr.Picture();
        bool anyHit = false;
        for (int32_t y = 0; y < pic.Height(); ++y)
            for (int32_t x = 0; x < pic.Width(); ++x) {
                // The middle of map pixel (x, y), in map units, as a screen pixel.
                const MapPointF sp = t.MapToScreen({(2 * x + 1) * 15 / 2, (2 * y + 1) * 15 / 2});
                const Point p{RoundToInt(sp.x), RoundToInt(sp.y)};
                if (!HitTestWindow(t, m.RectOf(w), p, frames, 8)) continue;
                anyHit = true;
                ASSERT_NE(pic.GetPixel(x, y), kMapBack) << "map pixel " << x << "," << y;
            }
        EXPECT_TRUE(anyHit);
    }
}

TEST(MapHitTest, EdgesAreStrict) {
    Marks m;
    const MapTransform t = CurrentMapTransform(m.app.lader(), m.app.settings, m.app.state);
    const Rect r = kWin;
    struct Case {
        int16_t frames;
        Point p;
        bool hit;
    };
    // Icons of 8 map pixels are 128 screen pixels here: 64 each side of the corner.
    const Case cases[] = {
        {1, {1281, 257}, true},  {1, {1280, 300}, false}, {1, {1791, 639}, true}, {1, {1792, 300}, false},
        {1, {1400, 640}, false}, {0, {1217, 193}, true},  {0, {1216, 300}, false}, {0, {1343, 319}, true},
        {0, {1344, 300}, false}, {0, {1300, 320}, false}, {0, {1400, 400}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestWindow(t, r, c.p, c.frames, 8), c.hit) << c.frames << " " << c.p.x << "," << c.p.y;
}

TEST(MapLabel, TakesTheColourThatReadsOnTheBackground) {
    struct Case {
        Color background;
        Color label;
    };
    for (const Case c : {Case{0x000000, 0xFFFFFF}, Case{0xF0F0F0, 0x000000}, Case{0x400000, 0xFFFFFF}}) {
        MapScreen m;
        ApplyMapColors(m.app.lader(), m.app.ui(), m.app.settings, m.app.state, c.background);
        EXPECT_EQ(m.map().lblClass.foreColor, c.label) << std::hex << c.background;
        EXPECT_EQ(m.Px(10, 10), c.background);
    }
    // The system's desktop colour is read as the screen shows it.
    MapScreen m;
    m.s.sim.ui.systemColors[1] = Rgb(0x00, 0x80, 0x80);
    ApplyMapColors(m.app.lader(), m.app.ui(), m.app.settings, m.app.state, 0x80000001);
    EXPECT_EQ(m.Px(10, 10), Rgb(0x00, 0x80, 0x80));
    EXPECT_EQ(m.map().lblClass.foreColor, 0xFFFFFFu);
}

}  // namespace
}  // namespace orv::test
