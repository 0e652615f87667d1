#pragma once

class QWidget;

namespace karvo {

// The range warning of a typed frequency outside the model's band; the entry goes on afterwards.
void ShowFrequencyRangeWarning(QWidget* parent, bool languageChinese);

} // namespace karvo
