// Every state group is read by anyone and written only through its owner's
// writer: the handles the program hands out are const.
#include <type_traits>
#include <utility>

#include "core/app.h"
#include "gtest/gtest.h"
#include "input/input_writer.h"
#include "input/tick_writer.h"
#include "map/map_writer.h"
#include "shell/journal_writer.h"
#include "shell/startup_writer.h"
#include "ui/ui_writer.h"
#include "vscreen/view_writer.h"

namespace orv {
namespace {

// The reference has to go first: std::is_const_v of a reference type is false whatever it refers
// to, so a const T& would pass for writable.
template <class Handle>
constexpr bool kReadOnly = std::is_const_v<std::remove_reference_t<Handle>>;

template <class Handle>
constexpr bool kWritable = !std::is_const_v<std::remove_reference_t<Handle>>;

// The inner parentheses ask for the type of the expression, an lvalue reference that carries its
// const, and not for the member as declared. The RuntimeState itself is taken as non-const, so a
// const found here comes from the handle and not from the way it is reached.
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().view))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().metrics))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().moves))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().foreground))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().keys))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().map))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().caret))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().icon))>);
static_assert(kReadOnly<decltype((std::declval<RuntimeState&>().startup))>);
// These two groups are reached through App and not through RuntimeState, as are their writers
// below.
static_assert(kReadOnly<decltype((std::declval<App&>().tick))>);
static_assert(kReadOnly<decltype((std::declval<App&>().journal))>);
// The runtime state hands out references to its own groups: a copy would read another's.
static_assert(!std::is_copy_constructible_v<RuntimeState> && !std::is_copy_assignable_v<RuntimeState>);

// Nothing runs here: decltype only looks at the return type of the call. That a writer reaches the
// group itself, and not a copy of it, is shown at run time by the test below.
static_assert(kWritable<decltype(ViewWriter::View(std::declval<RuntimeState&>()))>);
static_assert(kWritable<decltype(InputWriter::Keys(std::declval<RuntimeState&>()))>);
static_assert(kWritable<decltype(MapWriter::Map(std::declval<RuntimeState&>()))>);
static_assert(kWritable<decltype(UiWriter::Caret(std::declval<RuntimeState&>()))>);
static_assert(kWritable<decltype(StartupWriter::Startup(std::declval<RuntimeState&>()))>);
static_assert(kWritable<decltype(TickWriter::Tick(std::declval<App&>()))>);
static_assert(kWritable<decltype(JournalWriter::Journal(std::declval<App&>()))>);

// What an owner writes is what everyone reads: the handle and the writer
// reach the same group.
TEST(StateWriters, OwnersWriteWhatEveryoneReads) {
    // The writers called here need no App, only the state they write into.
    RuntimeState state;
    ViewWriter::View(state).ViewPos = {1024, 768};
    ViewWriter::Metrics(state).ScreenSize = {800, 600};
    ViewWriter::Moves(state).CarriedWindow = 7;
    InputWriter::Foreground(state).LastForeground = 9;
    InputWriter::Keys(state).HotkeyTarget = 11;
    MapWriter::Map(state).MapVisible = 1;
    UiWriter::Caret(state).CaretShown = 1;
    UiWriter::Icon(state).IconDragging = 1;
    StartupWriter::Startup(state).StartupDone = true;

    // The parentheses around Point{...} keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(state.view.ViewPos, (Point{1024, 768}));
    EXPECT_EQ(state.metrics.ScreenSize, (Size{800, 600}));
    EXPECT_EQ(state.moves.CarriedWindow, 7u);
    EXPECT_EQ(state.foreground.LastForeground, 9u);
    EXPECT_EQ(state.keys.HotkeyTarget, 11u);
    EXPECT_EQ(state.map.MapVisible, 1);
    EXPECT_EQ(state.caret.CaretShown, 1);
    EXPECT_EQ(state.icon.IconDragging, 1);
    EXPECT_TRUE(state.startup.StartupDone);
}

}  // namespace
}  // namespace orv
