#pragma once
// How many GDI objects this process holds, for the tests that no paint leaks one. Windows
// answers GetGuiResources; Wine 8 answers it with 0 whatever the process holds, so there the
// count is read from the process's GDI handle table, which Wine keeps where Windows keeps it
// (the process environment block's GdiSharedHandleTable). Either way is believed only after it
// counted ten brushes made for the purpose; otherwise the count is -1.
int gdiObjectCount();
