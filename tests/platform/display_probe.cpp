// Builds the application object and nothing else: enough to meet an unreachable display.
#include "Application.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    return 0;
}
