// A DLL that a test plants beside a program under a system DLL's name: its export tells it from
// the real one.
extern "C" __declspec(dllexport) int tremaluxPlantedDll()
{
    return 1;
}
