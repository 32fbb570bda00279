#pragma once
// Every text the program shows, one table per language over one list of keys.
// Texts that other programs or stored files rely on (the settings file's keys
// and values, the journal, the debug log, window classes and the captions
// other programs look for) are not here: they keep their words in every
// language.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/language.h"

namespace orv::ui {

using orv::Language;

// The keys, grouped by the window that shows them. A table lists every key
// once, in this order, so a missing or misplaced text fails the build.
enum class Text {
    // The options dialog
    ConfigCaption,
    ConfigPageGeneral,
    ConfigPageDisplay,
    ConfigPageKeys,
    ConfigPageColors,
    ConfigPageOther,
    ConfigPageNames,
    ConfigWindowController,
    ConfigOk,
    ConfigCancel,
    ConfigGridTooLarge,  // %1 columns, %2 rows at most
    // its general page
    GeneralBehaviour,
    GeneralMoveStep,
    GeneralPixels,
    GeneralInterval,
    GeneralMilliseconds,
    GeneralInitialView,
    GeneralTopLeft,
    GeneralCentre,
    GeneralFollowActive,
    GeneralTaskbarOnly,
    GeneralSnapToPages,
    GeneralMapSnap,
    GeneralDoubleClick,
    GeneralRestorePages,
    GeneralGrid,
    GeneralAcross,
    GeneralDown,
    GeneralScreens,
    GeneralLanguage,
    GeneralLanguageSystem,
    GeneralLanguageJapanese,
    GeneralLanguageEnglish,
    GeneralMonitors,
    GeneralMonitorsTogether,
    GeneralMonitorsOwnPages,
    GeneralMonitorsHeld,
    GeneralHeldMonitors,
    GeneralIdentify,
    // its display page
    DisplayAutoHide,
    DisplayShowDelay,
    DisplayHideDelay,
    DisplayTicks,
    DisplayAnimate,
    DisplayScroll,
    DisplayFade,
    DisplayAutoPlace,
    DisplayPageFrames,
    DisplayMoveButtons,
    DisplayOpacityStart,      // %1 percent
    DisplayOpacityScrolling,  // %1 percent
    DisplayOpacitySet,        // %1 percent
    DisplayMainWindow,
    DisplayTopMost,
    DisplayTray,
    DisplayTrayPage,
    DisplayCaret,
    DisplayCaretSpacing,
    DisplayCaretTake,
    DisplayWindowsOnMap,
    DisplaySmallIcons,
    DisplayFrames,
    DisplayIconsAndFrames,
    // its key page
    KeysHotkeys,
    KeysEnabled,
    KeysAction,
    KeysModifiersPlus,
    KeysPressTheKey,
    KeysEdgeScroll,
    KeysStrictDrag,
    KeysPageModifiers,
    KeysJump,
    KeysJumpColumn,
    KeysJumpRow,
    KeysJumpInPageOrder,
    KeysJumpNone,
    KeysActionUp,
    KeysActionDown,
    KeysActionLeft,
    KeysActionRight,
    KeysActionHome,
    KeysActionShowMap,
    KeysActionFullMap,
    KeysActionExit,
    KeysActionMenu,
    KeysActionBack,
    // its colour page
    ColorsBackground,
    ColorsScreenFrame,
    ColorsWindow,
    ColorsWindow2,
    ColorsActiveWindow,
    ColorsFixedWindow,
    ColorsPageDivider,
    ColorsUseBackground,
    ColorsUseDivider,
    ColorsGradient,
    // its other page
    OtherRelativeMode,
    OtherCutOff,
    OtherCutOffNothing,
    OtherCutOffMove,
    OtherCutOffLeave,
    OtherRestore,
    OtherReadClasses,
    OtherTopTaskbar,
    OtherFolderFullScreen,
    // its page names page
    NamesFrame,
    NamesPages,
    NamesName,
    NamesNotice,

    // The window controller
    WndCtlCaption,
    WndCtlExcluded,
    WndCtlStartPlace,
    WndCtlFixedPlace,
    WndCtlFixedSize,
    WndCtlNoPlace,
    WndCtlReload,
    WndCtlVisible,
    WndCtlHidden,
    WndCtlApplicationsOnly,
    WndCtlHide,
    WndCtlTopMost,
    WndCtlClass,
    WndCtlTitle,
    WndCtlRegister,
    WndCtlEnable,
    WndCtlDelete,
    WndCtlPartial,
    WndCtlMatchCase,
    WndCtlRegisterByName,
    WndCtlSave,
    WndCtlClose,

    // The colour chooser
    ColorDlgCaption,
    ColorDlgSystem,
    ColorDlgCustom,
    ColorDlgRed,
    ColorDlgGreen,
    ColorDlgBlue,
    ColorDlgPalette,
    ColorDlgOk,
    ColorDlgCancel,
    // the system colours, in the system's index order
    SysColorScrollBar,
    SysColorDesktop,
    SysColorActiveCaption,
    SysColorInactiveCaption,
    SysColorMenu,
    SysColorWindow,
    SysColorWindowFrame,
    SysColorMenuText,
    SysColorWindowText,
    SysColorCaptionText,
    SysColorActiveBorder,
    SysColorInactiveBorder,
    SysColorAppWorkspace,
    SysColorHighlight,
    SysColorHighlightText,
    SysColorButtonFace,
    SysColorButtonShadow,
    SysColorGrayText,
    SysColorButtonText,
    SysColorInactiveCaptionText,
    SysColorButtonHighlight,
    SysColorDarkShadow,
    SysColorLight,
    SysColorInfoText,
    SysColorInfoBackground,

    // The debug window
    DebugRefresh,
    DebugSave,

    // The system menu
    MenuRoot,
    MenuHideMap,
    MenuShowMap,
    MenuDebug,
    MenuSleep,
    MenuScreen,
    MenuJumpHome,
    MenuBack,
    MenuGather,
    MenuScatter,
    MenuMeasureAgain,
    MenuIconFix,
    MenuSavePlace,
    MenuRestorePlace,
    MenuFullMap,
    MenuFixMap,
    MenuSaveSize,
    MenuRestoreSize,
    MenuFloatMap,
    MenuSaveRelative,
    MenuRestoreRelative,
    MenuWindowController,
    MenuOptions,
    MenuExit,
    // the map's window menu
    MenuClose,
    MenuMinimize,
    MenuFix,
    MenuByClass,
    MenuByCaption,
    MenuUnfix,
    MenuStartHere,
    MenuTopMost,
    MenuHide,
    MenuMoveHere,
    MenuShowHidden,
    MenuNoHidden,
    MenuCancel,
    MenuSendToPage,
    MenuTooManyFixed,
    MenuTooManyPlaced,

    // Messages and balloons
    TrayImmovable,
    JournalWriteFailedTitle,
    JournalWriteFailed,
    StartOldSystem,
    StartPleaseReport,
    SettingsLoadFailed,
    SettingsCannotOpen,
    SettingsSaveFailed,
    SettingsFileKept,
    SettingsEncodingWas,  // %1 the encoding's name
    SettingsEncodingConverted,
    SettingsEncodingKept,
    SettingsRulesNotLoaded,
    SettingsRulesMore,  // %1 rules not named
    SettingsEncodingLoss,
    SettingsTooManyLines,  // %1 lines

    Count
};

inline constexpr size_t kTextCount = static_cast<size_t>(Text::Count);

struct TextEntry {
    Text key;
    const char* text;
};

// Every key once, in the order of the enum, none empty.
template <size_t N>
constexpr bool IsCompleteTable(const TextEntry (&table)[N]) {
    if (N != kTextCount) return false;
    for (size_t i = 0; i < N; ++i)
        if (table[i].key != static_cast<Text>(i) || table[i].text == nullptr || table[i].text[0] == '\0') return false;
    return true;
}

// The text of `key` in `language` (UTF-8).
const char* TextOf(Language language, Text key);

// The text with %1 ... %9 replaced by the arguments in order; any other "%"
// stays as it is.
std::string FormatText(Language language, Text key, std::initializer_list<std::string_view> args);

// The value of the Language setting as the program reads it.
struct LanguageChoice {
    Language language;
    // The setting named no language the program has: the system's is used.
    bool unknownSetting;
};
// `setting` is the Language setting ("", "ja" or "en", letter case and
// surrounding spaces ignored); `systemLanguage` the two-letter code of the
// user's interface language of the system. Japanese on a Japanese system,
// English on any other.
LanguageChoice ChooseLanguage(std::string_view setting, std::string_view systemLanguage);

// The setting's value that chooses `language` ("ja", "en").
const char* LanguageCode(Language language);

}  // namespace orv::ui
