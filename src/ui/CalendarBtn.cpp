#include "ui/CalendarBtn.h"

#include "ui/ProjectPictures.h"

CalendarBtn::CalendarBtn(QWidget* parent) : QToolButton(parent)
{
    const QPixmap picture = ProjectPictures::CalendarPic();
    setIcon(QIcon(picture));
    setIconSize(picture.size());
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFixedSize(32, 32);
}
