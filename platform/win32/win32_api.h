#pragma once
// <windows.h> for the backend. The system headers define A/W macros whose
// names are also operations of the platform interfaces (GetClassName,
// MessageBox, CopyFile, ...); they are removed here, and the backend names
// the wide functions explicitly.
#include <windows.h>
#include <shellapi.h>

#undef GetClassName
#undef GetWindowText
#undef GetNextWindow
#undef FindWindow
#undef MessageBox
#undef CopyFile
#undef DeleteFile
#undef ReplaceFile
#undef LoadPicture
