/*
 * Builds a new progress holder on each update and writes its coins to the label.
 */
#include "Scripts/UI/Balanse.h"

#include <string>

void Balanse::start() {
    invoke([this] { UpdateBalanse(); }, kDelay);
}

void Balanse::UpdateBalanse() {
    progress.emplace();
    if (engine::Text* label = countMoney.get()) label->setText(std::to_string(progress->Money()));
}
