#pragma once

#include "command_line.h"

class MainWindow;
class PatientViewCommand;
class PracticeRoom;

// Puts a newly built window into the state the command line asks for: the any-axis mode, the eye
// and the lens, or the lecture's case, dialled through the controls as a classic case is (every
// handler runs as when the user sets them; an axis other than 90 or 180 turns the mode on), and
// the zoom. The lecture opens in the window's room (LectureRoom::of), where its commands have
// built one. Full screen follows once the window is shown (see main.cpp).
void applyStartOptions(MainWindow& window, const StartOptions& options);

// Writes the figure the command line asks for, without showing the window; the exit status:
// 0 when it is written, else 1 with a line on standard error that says why.
int exportFigure(MainWindow& window, const ExportRequest& request);

// Gives the patient's view what the command line chose for it: its target, pupil and size, which
// it shows when it opens (with --patient-view, once the window is shown: see main.cpp).
void applyViewOptions(PatientViewCommand& view, const ViewOptions& options);

// Writes the patient's view's picture the command line asks for (--export-view), for the
// refraction the window draws, without showing either window; the exit status as exportFigure
// gives it, the line on standard error naming --export-view.
int exportView(MainWindow& window, const ViewOptions& options);

// Starts the practice round the command line asks for (--practice [SEED]): from the seed's
// sequence or a fresh one, at any axis with --any-axis. Once the window is shown, so that the
// round's panel comes up beside it (see main.cpp).
void startPractice(PracticeRoom& room, const StartOptions& options);
