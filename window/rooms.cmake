# The program's folders and what each may use: the one table of allowed imports, which
# docs/ARCHITECTURE.md draws. A folder's sources may include the headers of the folders it names
# here, of those they name in turn, and its own; no others. Each folder's CMakeLists.txt links
# just those, so that any other folder's header is not even on its include path, and the test
# imports (tests/check_imports.cmake) reads every source against this table. Standard C++ only:
# the folders in ORVALIN_PLAIN_CXX include no Qt header.
#
#   folder:what it uses
set(ORVALIN_FOLDERS
    "model:"
    "diagram:model"
    "vision:model"
    "lecture:model"
    "practice:vision"
    "window/layout:model"
    "window/ui:window/layout"
    "window/drawing:window/ui,diagram"
    "window/controls:window/drawing"
    "window/printing:"
    "window/printing/cups:window/printing"
    "window/printing/qt:window/printing"
    "window/figure/files:"
    "window/figure:window/figure/files,window/printing"
    "window/lecture/files:lecture,window/figure/files"
    "window/cli:window/figure/files,window/layout,window/lecture/files,vision,practice"
    "window/simulator:window/controls,window/printing"
    "window/patient_view:window/simulator,window/figure,vision"
    "window/lecture:window/simulator,window/lecture/files"
    "window/practice:window/simulator,window/figure,practice"
    "window/help:window/simulator"
    "window/app:window/simulator,window/figure,window/cli,window/patient_view,window/lecture,window/practice,window/help")
set(ORVALIN_PLAIN_CXX model diagram vision lecture practice window/layout)
