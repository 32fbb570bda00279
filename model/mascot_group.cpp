/*
 * Hands out one fixed table of eight mascot window class names, built on first use.
 */
#include "model/mascot_group.h"

namespace orv {

const MascotClassNames& DefaultMascotClassList() {
    static const MascotClassNames kList = {
        "Tmainform", "Tunyuuform", "Tmessageform", "Tmessageformu",
        "Tmainform", "Tkeroform",  "Tmessageform", "Tmessageformu",
    };
    return kList;
}

}  // namespace orv
