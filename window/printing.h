#pragma once

// What the window needs of printing: the page it draws as PRINT is pressed, and what became of
// it. How the page reaches the printer is the print spooler's delivery (print_delivery.h).
#include "print_page.h"
#include "print_result.h"
