// The demonstration program: one window with an edit box, a button and a
// barcode control, all as its compiled-in description sets them.
#include "demo/unit1.h"
#include "platform/application/application.h"

#include <exception>
#include <iostream>

int main() {
    try {
        lcl::RequireDerivedFormResource = true;
        lcl::Application.Initialize();
        lcl::Application.CreateForm(unit1::Form1);
        lcl::Application.Run();
    } catch (const std::exception& e) {
        // What the platform does with an exception that nothing handled: report it and end.
        std::cerr << "ulvetrak-demo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
