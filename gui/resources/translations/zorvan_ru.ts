<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>ASCIISettings</name>
    <message>
        <source>ASCII export settings</source>
        <translation>Параметры экспорта ASCII</translation>
    </message>
    <message>
        <source>Linear units:</source>
        <translation>Единицы длины:</translation>
    </message>
    <message>
        <source>Draw simplified design</source>
        <translation>Упрощённый контур</translation>
    </message>
    <message>
        <source>Non-uniform grid</source>
        <translation>Неравномерная сетка</translation>
    </message>
    <message>
        <source>Uniform grid</source>
        <translation>Равномерная сетка</translation>
    </message>
    <message>
        <source>Grid step:</source>
        <translation>Шаг сетки:</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Zorvan</source>
        <translation>О программе Zorvan</translation>
    </message>
    <message>
        <source>Meridian Edition</source>
        <translation>Meridian Edition</translation>
    </message>
    <message>
        <source>Version 2.3.2</source>
        <translation>Версия 2.3.2</translation>
    </message>
    <message>
        <source>&lt;p&gt;Design and analysis of liquid-propellant rocket engines: combustion and nozzle flow, performance, chamber contour, cooling, feed cycle and dry mass.&lt;/p&gt;&lt;p&gt;Species data: NASA Glenn Research Center.&lt;/p&gt;&lt;p&gt;Copyright &amp;copy; Vellmar Labs. Provided as it is, without warranty of any kind.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Проектирование и анализ жидкостных ракетных двигателей: горение и течение в сопле, характеристики, профиль камеры, охлаждение, цикл подачи и сухая масса.&lt;/p&gt;&lt;p&gt;Данные веществ: NASA Glenn Research Center.&lt;/p&gt;&lt;p&gt;Copyright &amp;copy; Vellmar Labs. Предоставляется как есть, без каких-либо гарантий.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Zorvan – Liquid Rocket Engine Design</source>
        <translation>Zorvan – проектирование жидкостных ракетных двигателей</translation>
    </message>
</context>
<context>
    <name>BatchControls</name>
    <message>
        <source>Copy All</source>
        <translation>Копировать всё</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Копировать выделенное</translation>
    </message>
    <message>
        <source>Copy selected rows to clipboard</source>
        <translation>Копировать выделенные строки в буфер обмена</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печать</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Сохранить как...</translation>
    </message>
</context>
<context>
    <name>BatchDriver</name>
    <message>
        <source>Stopped after %1 of %2 cases</source>
        <translation>Остановлено после %1 из %2 вариантов</translation>
    </message>
</context>
<context>
    <name>BatchParam</name>
    <message>
        <source>, mass flux</source>
        <translation>, плотность потока массы</translation>
    </message>
    <message>
        <source>Ac/At, area ratio</source>
        <translation>Ac/At, отношение площадей</translation>
    </message>
    <message>
        <source>Ae/At, area ratio</source>
        <translation>Ae/At, отношение площадей</translation>
    </message>
    <message>
        <source>pc/pe, pressure ratio</source>
        <translation>pc/pe, отношение давлений</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Specific impulse (Is)</source>
        <translation>Удельный импульс (Is)</translation>
    </message>
    <message>
        <source>Plot diagram Specific Impulse vs. %1</source>
        <translation>Построить график: удельный импульс от %1</translation>
    </message>
    <message>
        <source>Chamber temperature (Tc)</source>
        <translation>Температура в камере (Tc)</translation>
    </message>
    <message>
        <source>Plot diagram Chamber temperature vs. %1</source>
        <translation>Построить график: температура в камере от %1</translation>
    </message>
    <message>
        <source>Characteristic velocity (c*)</source>
        <translation>Характеристическая скорость (c*)</translation>
    </message>
    <message>
        <source>Plot diagram Characteristic velocity vs. %1</source>
        <translation>Построить график: характеристическая скорость от %1</translation>
    </message>
    <message>
        <source>Thrust coefficient (Cf)</source>
        <translation>Коэффициент тяги (Cf)</translation>
    </message>
    <message>
        <source>Plot diagram Thrust coefficient vs. %1</source>
        <translation>Построить график: коэффициент тяги от %1</translation>
    </message>
</context>
<context>
    <name>BatchPropellantComponent</name>
    <message>
        <source>Plot</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Specific impulse (Is)</source>
        <translation>Удельный импульс (Is)</translation>
    </message>
    <message>
        <source>Plot diagram Specific Impulse vs. Species Mass Fraction</source>
        <translation>Построить график: удельный импульс в зависимости от массовой доли вещества</translation>
    </message>
    <message>
        <source>Chamber temperature (Tc)</source>
        <translation>Температура в камере (Tc)</translation>
    </message>
    <message>
        <source>Plot diagram Chamber temperature vs. Species Mass Fraction</source>
        <translation>Построить график: температура в камере в зависимости от массовой доли вещества</translation>
    </message>
    <message>
        <source>Characteristic velocity (c*)</source>
        <translation>Характеристическая скорость (c*)</translation>
    </message>
    <message>
        <source>Plot diagram Characteristic velocity vs. Species Mass Fraction</source>
        <translation>Построить график: характеристическая скорость в зависимости от массовой доли вещества</translation>
    </message>
    <message>
        <source>Thrust coefficient (Cf)</source>
        <translation>Коэффициент тяги (Cf)</translation>
    </message>
    <message>
        <source>Plot diagram Thrust coefficient vs. Species Mass Fraction</source>
        <translation>Построить график: коэффициент тяги в зависимости от массовой доли вещества</translation>
    </message>
</context>
<context>
    <name>BranchesModel</name>
    <message>
        <source>Main feed branch</source>
        <translation>Основная ветвь подачи</translation>
    </message>
    <message>
        <source>GG/Preburner feed branch 1</source>
        <translation>Ветвь питания ГГ/предкамеры 1</translation>
    </message>
    <message>
        <source>GG/Preburner feed branch 2</source>
        <translation>Ветвь питания ГГ/предкамеры 2</translation>
    </message>
    <message>
        <source>Branch name</source>
        <translation>Название ветви</translation>
    </message>
</context>
<context>
    <name>CombustionChamber</name>
    <message>
        <source>Specify chamber characteristic length!</source>
        <translation>Укажите характерную длину камеры!</translation>
    </message>
    <message>
        <source>Specify chamber contraction angle!</source>
        <translation>Укажите угол сужения камеры!</translation>
    </message>
    <message>
        <source>Specify R1 to Rt ratio!</source>
        <translation>Укажите отношение R1/Rt!</translation>
    </message>
    <message>
        <source>Specify Rn to Rt ratio!</source>
        <translation>Укажите отношение Rn/Rt!</translation>
    </message>
    <message>
        <source>Specify R2 to R2_max ratio!</source>
        <translation>Укажите отношение R2/R2_max!</translation>
    </message>
    <message>
        <source>Specify parabola initial angle!</source>
        <translation>Укажите начальный угол параболы!</translation>
    </message>
    <message>
        <source>Specify parabola final angle!</source>
        <translation>Укажите конечный угол параболы!</translation>
    </message>
    <message>
        <source>Specify nozzle length Le/c15!</source>
        <translation>Укажите длину сопла Le/c15!</translation>
    </message>
    <message>
        <source>Specify MOC type!</source>
        <translation>Укажите тип профиля по методу характеристик!</translation>
    </message>
    <message>
        <source>Specify surface temperature Tw/T0!</source>
        <translation>Укажите температуру стенки Tw/T0!</translation>
    </message>
    <message>
        <source>Specify nozzle length Le/Dt!</source>
        <translation>Укажите длину сопла Le/Dt!</translation>
    </message>
</context>
<context>
    <name>ChamberReport</name>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>in</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>град</translation>
    </message>
    <message>
        <source>Thrust and mass flow rates</source>
        <translation>Тяга и массовые расходы</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Chamber thrust (vac)</source>
        <translation>Тяга камеры (пустота)</translation>
    </message>
    <message>
        <source>Chamber thrust (opt)</source>
        <translation>Тяга камеры (расчётная)</translation>
    </message>
    <message>
        <source>Specific impulse (vac)</source>
        <translation>Удельный импульс (пустота)</translation>
    </message>
    <message>
        <source>Specific impulse (opt)</source>
        <translation>Удельный импульс (расчётный)</translation>
    </message>
    <message>
        <source>kN</source>
        <translation>кН</translation>
    </message>
    <message>
        <source>kg/s</source>
        <translation>кг/с</translation>
    </message>
    <message>
        <source>Total mass flow rate</source>
        <translation>Суммарный массовый расход</translation>
    </message>
    <message>
        <source>Oxidizer mass flow rate</source>
        <translation>Расход окислителя</translation>
    </message>
    <message>
        <source>Fuel mass flow rate</source>
        <translation>Расход горючего</translation>
    </message>
    <message>
        <source>lbf</source>
        <translation>фунт-сила</translation>
    </message>
    <message>
        <source>lbm/s</source>
        <translation>фунт/с</translation>
    </message>
    <message>
        <source>Geometry of thrust chamber with conical nozzle</source>
        <translation>Геометрия камеры с коническим соплом</translation>
    </message>
    <message>
        <source>Geometry of thrust chamber with parabolic nozzle</source>
        <translation>Геометрия камеры с параболическим соплом</translation>
    </message>
    <message>
        <source>Geometry of thrust chamber with truncated ideal contour (TIC) nozzle</source>
        <translation>Геометрия камеры с укороченным идеальным соплом (TIC)</translation>
    </message>
    <message>
        <source>(designed using method of characteristics)</source>
        <translation>(профилировано методом характеристик)</translation>
    </message>
    <message>
        <source>deg (max)</source>
        <translation>град (макс)</translation>
    </message>
    <message>
        <source>% (relative to length of cone nozzle with Te=15 deg)</source>
        <translation>% (от длины конического сопла с Te=15 град)</translation>
    </message>
    <message>
        <source>Mass</source>
        <translation>Масса</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>lbm</source>
        <translation>фунт</translation>
    </message>
    <message>
        <source>Divergence efficiency</source>
        <translation>Коэффициент рассеяния</translation>
    </message>
    <message>
        <source>Drag efficiency</source>
        <translation>Коэффициент трения</translation>
    </message>
    <message>
        <source>Thrust coefficient</source>
        <translation>Коэффициент тяги</translation>
    </message>
    <message>
        <source>(vac)</source>
        <translation>(пустота)</translation>
    </message>
    <message>
        <source>The impulses and thrust coefficient are those of a bell
of %2 % (the efficiency factors&apos; nozzle length), with
divergence efficiency %1.</source>
        <translation>Импульсы и коэффициент тяги относятся к колоколу
длиной %2 % (длина сопла из поправочных коэффициентов)
с КПД расходимости %1.</translation>
    </message>
    <message>
        <source>Thrust coefficient = ideal %1 x nozzle efficiency %2
(divergence %3 x friction %4 x multiphase %5).</source>
        <translation>Коэффициент тяги = идеальный %1 x КПД сопла %2
(расходимость %3 x трение %4 x многофазность %5).</translation>
    </message>
    <message>
        <source>Thrust coefficient = ideal %1 x nozzle efficiency %2
(the project&apos;s).</source>
        <translation>Коэффициент тяги = идеальный %1 x КПД сопла %2
(заданный в проекте).</translation>
    </message>
</context>
<context>
    <name>CombustionChamber</name>
    <message>
        <source>Chamber Geometry</source>
        <translation>Геометрия камеры</translation>
    </message>
    <message>
        <source>Design Parameters</source>
        <translation>Проектные параметры</translation>
    </message>
    <message>
        <source>Size and Geometry</source>
        <translation>Размеры и геометрия</translation>
    </message>
    <message>
        <source>Results are not available</source>
        <translation>Результаты недоступны</translation>
    </message>
    <message>
        <source>Thrust Chamber Size and Geometry</source>
        <translation>Размеры и геометрия камеры</translation>
    </message>
    <message>
        <source>Chamber length (L* or Lc) =</source>
        <translation>Длина камеры
(L* или Lc) =</translation>
    </message>
    <message>
        <source>characteristic length L*</source>
        <translation>характерная длина L*</translation>
    </message>
    <message>
        <source>chamber length Lc</source>
        <translation>длина камеры Lc</translation>
    </message>
    <message>
        <source>Contraction angle b =</source>
        <translation>Угол сужения b =</translation>
    </message>
    <message>
        <source>(degrees)</source>
        <translation>(град)</translation>
    </message>
    <message>
        <source>R&lt;small&gt;2&lt;/small&gt;/R&lt;small&gt;2max&lt;/small&gt; =</source>
        <translation>R&lt;small&gt;2&lt;/small&gt;/R&lt;small&gt;2max&lt;/small&gt; =</translation>
    </message>
    <message>
        <source>(0...1)</source>
        <translation>(0...1)</translation>
    </message>
    <message>
        <source>R&lt;small&gt;1&lt;/small&gt;/R&lt;small&gt;t&lt;/small&gt; =</source>
        <translation>R&lt;small&gt;1&lt;/small&gt;/R&lt;small&gt;t&lt;/small&gt; =</translation>
    </message>
    <message>
        <source>R&lt;small&gt;n&lt;/small&gt;/R&lt;small&gt;t&lt;/small&gt; =</source>
        <translation>R&lt;small&gt;n&lt;/small&gt;/R&lt;small&gt;t&lt;/small&gt; =</translation>
    </message>
    <message>
        <source>Truncated ideal contour (TIC)</source>
        <translation>Укороченный идеальный контур (TIC)</translation>
    </message>
    <message>
        <source>maximum thrust at fixed expansion area ratio Ae/At</source>
        <translation>максимальная тяга при заданной степени расширения Ae/At</translation>
    </message>
    <message>
        <source>maximum thrust at fixed nozzle length Le</source>
        <translation>максимальная тяга при заданной длине сопла Le</translation>
    </message>
    <message>
        <source>fixed nozzle expansion area ratio Ae/At and length Le</source>
        <translation>заданные степень расширения Ae/At и длина Le</translation>
    </message>
    <message>
        <source>Surface temperature Tw/T0 = </source>
        <translation>Температура стенки Tw/T0 = </translation>
    </message>
    <message>
        <source>(0.1...0.9; upper value corresponds to adiabatic nozzle flow)</source>
        <translation>(0.1...0.9; верхнее значение соответствует адиабатному течению)</translation>
    </message>
    <message>
        <source>Nozzle length Le/Dt =</source>
        <translation>Длина сопла Le/Dt =</translation>
    </message>
    <message>
        <source>Use calculated nozzle efficiency to obtain propellant mass flow rate and chamber size</source>
        <translation>Учитывать расчётный КПД сопла при определении расхода и размеров камеры</translation>
    </message>
    <message>
        <source>Parabolic approximation of the bell-shaped contour with fixed expansion area ratio Ae/At</source>
        <translation>Параболическая аппроксимация контура при заданной степени расширения Ae/At</translation>
    </message>
    <message>
        <source>Initial parabola angle Tn = </source>
        <translation>Начальный угол параболы Tn = </translation>
    </message>
    <message>
        <source>Final parabola angle Te = </source>
        <translation>Конечный угол параболы Te = </translation>
    </message>
    <message>
        <source>Relative length Le/c15 = </source>
        <translation>Относительная длина Le/c15 = </translation>
    </message>
    <message>
        <source>(%, relative to length of cone nozzle with Te=15 deg) </source>
        <translation>(%, от длины конического сопла с Te=15 град) </translation>
    </message>
    <message>
        <source>If not specified, the values are estimated on the basis of calculated nozzle exhaust velocity</source>
        <translation>Если значения не заданы, они оцениваются по расчётной скорости истечения</translation>
    </message>
    <message>
        <source>Inlet / Exit</source>
        <translation>Вход / выход</translation>
    </message>
    <message>
        <source>Change nozzle inlet or nozzle exit conditions</source>
        <translation>Изменить условия на входе в сопло или на срезе сопла</translation>
    </message>
    <message>
        <source>Nozzle shape</source>
        <translation>Форма сопла</translation>
    </message>
    <message>
        <source>Change nozzle shape type</source>
        <translation>Изменить тип формы сопла</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Recalculate chamber size without repeating the thermodynamic calculation</source>
        <translation>Пересчитать размеры камеры без повторного термодинамического расчёта</translation>
    </message>
    <message>
        <source>Export contour</source>
        <translation>Экспорт контура</translation>
    </message>
    <message>
        <source>Export calculated thrust chamber geometry to DXF or ASCII file</source>
        <translation>Экспортировать рассчитанную геометрию камеры в файл DXF или ASCII</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Сохранить как...</translation>
    </message>
    <message>
        <source>Save calculated thrust chamber geometry</source>
        <translation>Сохранить рассчитанную геометрию камеры</translation>
    </message>
    <message>
        <source>Thrust Chamber</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Could not write file %1</source>
        <translation>Не удалось записать файл %1</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;Drawing Interchange Format files (*.dxf);;All files (*.*)</source>
        <translation>Текстовые файлы (*.txt);;Файлы Drawing Interchange Format (*.dxf);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Drawing Interchange File (*.dxf);;Text file (*.txt);;All files (*.*)</source>
        <translation>Файл Drawing Interchange (*.dxf);;Текстовый файл (*.txt);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Engine name: %1</source>
        <translation>Название двигателя: %1</translation>
    </message>
    <message>
        <source>Thrust chamber geometry is not available yet: check &quot;Size the thrust chamber to the requirements below&quot; on the Engine Definition page and start the analysis first.</source>
        <translation>Геометрия камеры ещё не определена: отметьте «Рассчитать размеры камеры по требованиям ниже» на странице «Описание двигателя» и сначала выполните расчёт.</translation>
    </message>
</context>
<context>
    <name>ComponentEditor</name>
    <message>
        <source>Component</source>
        <translation>Компонент</translation>
    </message>
    <message>
        <source>Polynomial properties</source>
        <translation>Полиномиальные свойства</translation>
    </message>
    <message>
        <source>Tabular properties</source>
        <translation>Табличные свойства</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reload the data from database</source>
        <translation>Заново загрузить данные из базы</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Update database</source>
        <translation>Обновить базу данных</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Component name:</source>
        <translation>Имя компонента:</translation>
    </message>
    <message>
        <source>Gaseous</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Condensed 1</source>
        <translation>Конденсир. 1</translation>
    </message>
    <message>
        <source>Condensed 2</source>
        <translation>Конденсир. 2</translation>
    </message>
    <message>
        <source>Condensed 3</source>
        <translation>Конденсир. 3</translation>
    </message>
    <message>
        <source>Condensed phases are numbered in increasing order by temperature</source>
        <translation>Конденсированные фазы нумеруются в порядке возрастания температуры</translation>
    </message>
    <message>
        <source>Aggregate state:</source>
        <translation>Агрегатное состояние:</translation>
    </message>
    <message>
        <source>Exploded formula:</source>
        <translation>Брутто-формула:</translation>
    </message>
    <message>
        <source>Molecular weight:</source>
        <translation>Молекулярная масса:</translation>
    </message>
    <message>
        <source>If not defined, the molecular weight is calculated from given exploded formula</source>
        <translation>Если не задана, молекулярная масса вычисляется по брутто-формуле</translation>
    </message>
    <message>
        <source>at temperature:</source>
        <translation>при температуре:</translation>
    </message>
    <message>
        <source>Heat of formation:</source>
        <translation>Энтальпия образования:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Add new temperature interval</source>
        <translation>Добавить новый температурный интервал</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove selected temperature interval</source>
        <translation>Удалить выбранный температурный интервал</translation>
    </message>
    <message>
        <source>Add p</source>
        <translation>Добавить p</translation>
    </message>
    <message>
        <source>Add new pressure to the table</source>
        <translation>Добавить в таблицу новое давление</translation>
    </message>
    <message>
        <source>Add T</source>
        <translation>Добавить T</translation>
    </message>
    <message>
        <source>Add new temperature to the table</source>
        <translation>Добавить в таблицу новую температуру</translation>
    </message>
    <message>
        <source>Remove p</source>
        <translation>Удалить p</translation>
    </message>
    <message>
        <source>Remove selected pressure from the table</source>
        <translation>Удалить выбранное давление из таблицы</translation>
    </message>
    <message>
        <source>Remove T</source>
        <translation>Удалить T</translation>
    </message>
    <message>
        <source>Remove selected temperature from the table</source>
        <translation>Удалить выбранную температуру из таблицы</translation>
    </message>
    <message>
        <source>Component editor</source>
        <translation>Редактор компонента</translation>
    </message>
    <message>
        <source>Please specify component name!</source>
        <translation>Укажите имя компонента!</translation>
    </message>
    <message>
        <source>Species with given name already exists in active database 
and will be replaced with new one.
 
Are you sure you want to proceed?</source>
        <translation>Вещество с таким именем уже есть в активной базе данных 
и будет заменено новым.
 
Продолжить?</translation>
    </message>
    <message>
        <source>Please specify component formula!</source>
        <translation>Укажите формулу компонента!</translation>
    </message>
    <message>
        <source>Please specify heat of formation!</source>
        <translation>Укажите энтальпию образования!</translation>
    </message>
    <message>
        <source>Please check temperature interval %1!</source>
        <translation>Проверьте температурный интервал %1!</translation>
    </message>
    <message>
        <source>Please check molecular weight: %1 g/mol does not lie from 0.0005 (the electron) to 10000 g/mol!</source>
        <translation>Проверьте молекулярную массу: %1 г/моль не лежит в пределах от 0.0005 (электрон) до 10000 г/моль!</translation>
    </message>
    <message>
        <source>Please check heat of formation: %1 J/mol does not lie from -1e9 to 1e9 J/mol!</source>
        <translation>Проверьте энтальпию образования: %1 Дж/моль не лежит в пределах от -1e9 до 1e9 Дж/моль!</translation>
    </message>
    <message>
        <source>Please check assigned temperature: %1 K lies above 20000 K!</source>
        <translation>Проверьте заданную температуру: %1 К выше 20000 К!</translation>
    </message>
</context>
<context>
    <name>ComponentTableModel</name>
    <message>
        <source>gaseous</source>
        <translation>газообразный</translation>
    </message>
    <message>
        <source>liquid</source>
        <translation>жидкий</translation>
    </message>
    <message>
        <source>solid</source>
        <translation>твёрдый</translation>
    </message>
    <message>
        <source>User-defined species</source>
        <translation>Вещество пользователя</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Компонент</translation>
    </message>
    <message>
        <source>Aggregate state</source>
        <translation>Агрегатное состояние</translation>
    </message>
    <message>
        <source>Component description and source data references</source>
        <translation>Описание и источники данных</translation>
    </message>
</context>
<context>
    <name>CoolingSectionTableModel</name>
    <message>
        <source>#</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Outlet/Exit ID</source>
        <translation>ID выхода</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Section No</source>
        <translation>Номер участка</translation>
    </message>
    <message>
        <source>Segment Outlet/Exit ID</source>
        <translation>ID выхода участка</translation>
    </message>
    <message>
        <source>Location of the segment</source>
        <translation>Положение участка</translation>
    </message>
    <message>
        <source>Description of the segment</source>
        <translation>Описание участка</translation>
    </message>
    <message>
        <source>No segment has the outlet/exit ID &quot;%1&quot;: the coolant can come only from a segment of the chamber.</source>
        <translation>Ни у одного сегмента нет идентификатора выхода «%1»: охладитель может поступать только из сегмента камеры.</translation>
    </message>
    <message>
        <source>Taking the coolant from &quot;%1&quot; makes the segments take their coolant from one another in a loop, so no coolant enters them.</source>
        <translation>Если брать охладитель из «%1», сегменты будут брать охладитель друг у друга по кругу, и охладитель в них не поступит.</translation>
    </message>
    <message>
        <source>Segment %1 takes its coolant from &quot;%2&quot;: give it another source before this ID changes or its segment is deleted.</source>
        <translation>Сегмент %1 берёт охладитель из «%2»: задайте ему другой источник, прежде чем менять этот идентификатор или удалять его сегмент.</translation>
    </message>
</context>
<context>
    <name>CycleReport</name>
    <message>
        <source>Results are not available</source>
        <translation>Результаты недоступны</translation>
    </message>
    <message>
        <source>Path: %1</source>
        <translation>Путь: %1</translation>
    </message>
    <message>
        <source>  Connected to discharge port of &apos;%1&apos;</source>
        <translation>  Подключено к выходу &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Propellant Feed Subsystems</source>
        <translation>Подсистемы подачи топлива</translation>
    </message>
    <message>
        <source>Power Subsystem</source>
        <translation>Подсистема привода</translation>
    </message>
    <message>
        <source>Cycle balance: converged</source>
        <translation>Баланс цикла: сошёлся</translation>
    </message>
    <message>
        <source>Cycle balance: NOT CONVERGED (the values above are not a balanced cycle)</source>
        <translation>Баланс цикла: НЕ СОШЁЛСЯ (значения выше не являются сбалансированным циклом)</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>н/д</translation>
    </message>
    <message>
        <source>Not available: %1</source>
        <translation>Недоступно: %1</translation>
    </message>
    <message>
        <source>power residual</source>
        <translation>невязка мощности</translation>
    </message>
    <message>
        <source>balance tolerance</source>
        <translation>допуск баланса</translation>
    </message>
    <message>
        <source>Turbine exhaust: %1</source>
        <translation>Выхлоп турбины: %1</translation>
    </message>
    <message>
        <source>Sea-level rows: the flow separated in the nozzle</source>
        <translation>Строки для уровня моря: течение в сопле с отрывом</translation>
    </message>
    <message>
        <source>Sea-level rows: the nozzle flowing full; the flow separates there, its loss not estimated</source>
        <translation>Строки для уровня моря: сопло без отрыва; поток там отрывается, потери от отрыва не оценены</translation>
    </message>
    <message>
        <source>Engine performance estimation</source>
        <translation>Оценка характеристик двигателя</translation>
    </message>
    <message>
        <source>Chamber performance</source>
        <translation>Характеристики камеры</translation>
    </message>
    <message>
        <source>Engine performance</source>
        <translation>Характеристики двигателя</translation>
    </message>
    <message>
        <source>specific impulse (vac)</source>
        <translation>удельный импульс (вак)</translation>
    </message>
    <message>
        <source>specific impulse (opt)</source>
        <translation>удельный импульс (опт)</translation>
    </message>
    <message>
        <source>specific impulse (SL)</source>
        <translation>удельный импульс (УМ)</translation>
    </message>
    <message>
        <source>thrust (vac)</source>
        <translation>тяга (вак)</translation>
    </message>
    <message>
        <source>thrust (opt)</source>
        <translation>тяга (опт)</translation>
    </message>
    <message>
        <source>thrust (SL)</source>
        <translation>тяга (УМ)</translation>
    </message>
    <message>
        <source>correction factor (vac)</source>
        <translation>поправочный коэф. (вак)</translation>
    </message>
    <message>
        <source>Engine dry mass estimation</source>
        <translation>Оценка сухой массы двигателя</translation>
    </message>
    <message>
        <source>chamber/s and gas duct/s</source>
        <translation>камера/ы и газоводы</translation>
    </message>
    <message>
        <source>turbopump/s</source>
        <translation>ТНА</translation>
    </message>
    <message>
        <source>booster turbopump/s</source>
        <translation>бустерные ТНА</translation>
    </message>
    <message>
        <source>other components</source>
        <translation>прочие агрегаты</translation>
    </message>
    <message>
        <source>total</source>
        <translation>всего</translation>
    </message>
    <message>
        <source>Thrust-to-Weight ratio estimation</source>
        <translation>Оценка тяговооружённости</translation>
    </message>
    <message>
        <source>in vacuum</source>
        <translation>в пустоте</translation>
    </message>
    <message>
        <source>at optimum expansion</source>
        <translation>на расчётном режиме</translation>
    </message>
    <message>
        <source>at sea level</source>
        <translation>у земли</translation>
    </message>
    <message>
        <source>kg/s</source>
        <translation>кг/с</translation>
    </message>
    <message>
        <source>lbm/s</source>
        <translation>lbm/s</translation>
    </message>
    <message>
        <source>MPa</source>
        <translation>МПа</translation>
    </message>
    <message>
        <source>psi</source>
        <translation>psi</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>kW</source>
        <translation>кВт</translation>
    </message>
    <message>
        <source>hp</source>
        <translation>л.с.</translation>
    </message>
    <message>
        <source>kN</source>
        <translation>кН</translation>
    </message>
    <message>
        <source>lbf</source>
        <translation>lbf</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>кг</translation>
    </message>
    <message>
        <source>lbm</source>
        <translation>lbm</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Oxidizer Feed Subsystem</source>
        <translation>Подсистема подачи окислителя</translation>
    </message>
    <message>
        <source>Fuel Feed Subsystem</source>
        <translation>Подсистема подачи горючего</translation>
    </message>
    <message>
        <source>Propellant Feed Subsystem</source>
        <translation>Подсистема подачи топлива</translation>
    </message>
    <message>
        <source>Gas Generator Power Subsystem</source>
        <translation>Подсистема привода с газогенератором</translation>
    </message>
    <message>
        <source>Staged Combustion Power Subsystem</source>
        <translation>Подсистема привода с дожиганием</translation>
    </message>
</context>
<context>
    <name>DXFSettings</name>
    <message>
        <source>millimetres</source>
        <translation>миллиметры</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>дюймы</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>DXF export settings</source>
        <translation>Параметры экспорта DXF</translation>
    </message>
    <message>
        <source>Linear units:</source>
        <translation>Единицы длины:</translation>
    </message>
    <message>
        <source>Draw dimensions</source>
        <translation>Наносить размеры</translation>
    </message>
    <message>
        <source>Draw half contour</source>
        <translation>Половина контура</translation>
    </message>
    <message>
        <source>Draw simplified design</source>
        <translation>Упрощённый контур</translation>
    </message>
    <message>
        <source>Add contour to block</source>
        <translation>Поместить контур в блок</translation>
    </message>
</context>
<context>
    <name>DatabaseEditor</name>
    <message>
        <source>Thermodynamic Database Editor</source>
        <translation>Редактор термодинамической базы данных</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>База данных</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Reload thermodynamic database</source>
        <translation>Перезагрузить термодинамическую базу данных</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save thermodynamic database</source>
        <translation>Сохранить термодинамическую базу данных</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Export thermodynamic database</source>
        <translation>Экспортировать термодинамическую базу данных</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Import thermodynamic database</source>
        <translation>Импортировать термодинамическую базу данных</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>Edit selected entry</source>
        <translation>Изменить выбранную запись</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove selected entry from thermodynamic database</source>
        <translation>Удалить выбранную запись из термодинамической базы данных</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Новый</translation>
    </message>
    <message>
        <source>Add new entry into thermodynamic database</source>
        <translation>Добавить новую запись в термодинамическую базу данных</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Фильтр:</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>Apply defined filter to component list</source>
        <translation>Применить заданный фильтр к списку компонентов</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <source>fuels</source>
        <translation>горючие</translation>
    </message>
    <message>
        <source>oxidizers</source>
        <translation>окислители</translation>
    </message>
    <message>
        <source>both</source>
        <translation>все</translation>
    </message>
    <message>
        <source>User-defined</source>
        <translation>Пользовательские</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Продукты</translation>
    </message>
    <message>
        <source>Reload database</source>
        <translation>Перезагрузка базы данных</translation>
    </message>
    <message>
        <source>Any changes made since the database was last saved will be lost.
Are you sure you want to proceed?</source>
        <translation>Все изменения, сделанные после последнего сохранения базы данных, будут потеряны.
Вы действительно хотите продолжить?</translation>
    </message>
    <message>
        <source>Save database</source>
        <translation>Сохранение базы данных</translation>
    </message>
    <message>
        <source>Could not save database!</source>
        <translation>Не удалось сохранить базу данных!</translation>
    </message>
    <message>
        <source>Database file will be rewritten.
Are you sure you want to proceed?</source>
        <translation>Файл базы данных будет перезаписан.
Вы действительно хотите продолжить?</translation>
    </message>
    <message>
        <source>The thermodynamic database has been modified.
Do you want to save your changes?</source>
        <translation>Термодинамическая база данных была изменена.
Сохранить изменения?</translation>
    </message>
    <message>
        <source>CEA/Zorvan Database Files (*.inp);;All files (*.*)</source>
        <translation>Файлы баз данных CEA/Zorvan (*.inp);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>CEA/Zorvan Database Files (*.inp);;PROPEP Database Files (*.daf);;All files (*.*)</source>
        <translation>Файлы баз данных CEA/Zorvan (*.inp);;Файлы баз данных PROPEP (*.daf);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Could not import database %1!</source>
        <translation>Не удалось импортировать базу данных %1!</translation>
    </message>
    <message>
        <source>Database import</source>
        <translation>Импорт базы данных</translation>
    </message>
    <message>
        <source>Remove species</source>
        <translation>Удаление вещества</translation>
    </message>
    <message>
        <source>Selected species will be removed from the in-memory working copy of the database.

Note that the persistent copy of the database will still contain the removed species until you save all changes.

Are you sure you want to proceed?</source>
        <translation>Выбранное вещество будет удалено из рабочей копии базы данных в памяти.

Обратите внимание, что сохранённая база данных будет содержать удалённое вещество, пока вы не сохраните все изменения.

Вы действительно хотите продолжить?</translation>
    </message>
    <message>
        <source>User-defined species %1 has been removed from database.

Note that the standard database may still contain the species with the same name which will be available after database reload or restart of the application.</source>
        <translation>Пользовательское вещество %1 удалено из базы данных.

Обратите внимание, что стандартная база данных может содержать вещество с тем же именем, которое станет доступно после перезагрузки базы данных или перезапуска программы.</translation>
    </message>
    <message>
        <source>Component editor</source>
        <translation>Редактор компонента</translation>
    </message>
    <message>
        <source>The thermodynamic database cannot be changed while a batch analysis is running.
Stop the analysis or wait until it ends.</source>
        <translation>Термодинамическую базу данных нельзя изменить, пока выполняется пакетный расчёт.
Остановите расчёт или дождитесь его окончания.</translation>
    </message>
    <message>
        <source>%1 is a standard database file and is never rewritten.
Choose another file.</source>
        <translation>%1 — стандартный файл базы данных, он никогда не перезаписывается.
Выберите другой файл.</translation>
    </message>
</context>
<context>
    <name>EngineDefForm</name>
    <message>
        <source>Please specify chamber pressure!</source>
        <translation>Укажите давление в камере сгорания!</translation>
    </message>
    <message>
        <source>Please specify engine thrust!</source>
        <translation>Укажите тягу двигателя!</translation>
    </message>
    <message>
        <source>Please specify total propellant mass flow rate!</source>
        <translation>Укажите суммарный массовый расход топлива!</translation>
    </message>
    <message>
        <source>Please specify chamber sizing parameters!</source>
        <translation>Укажите параметры для определения размеров камеры!</translation>
    </message>
    <message>
        <source>Please specify nozzle throat diameter!</source>
        <translation>Укажите диаметр критического сечения сопла!</translation>
    </message>
</context>
<context>
    <name>FeedSystem</name>
    <message>
        <source>Could not run cycle analysis: %1</source>
        <translation>Не удалось выполнить анализ цикла: %1</translation>
    </message>
    <message>
        <source>Propellant Feed System</source>
        <translation>Система подачи топлива</translation>
    </message>
    <message>
        <source>Design Parameters</source>
        <translation>Проектные параметры</translation>
    </message>
    <message>
        <source>Operating Parameters</source>
        <translation>Рабочие параметры</translation>
    </message>
    <message>
        <source>&lt;u&gt;&lt;span style=&quot;color:red;&quot;&gt;Double-click any branch on the list to edit parameters&lt;/span&gt;&lt;/u&gt;</source>
        <translation>&lt;u&gt;&lt;span style=&quot;color:red;&quot;&gt;Дважды щёлкните ветвь в списке, чтобы изменить её параметры&lt;/span&gt;&lt;/u&gt;</translation>
    </message>
    <message>
        <source>Gas Generators / Preburners</source>
        <translation>Газогенераторы / предкамеры</translation>
    </message>
    <message>
        <source>one gas generator / preburner</source>
        <translation>один газогенератор / одна предкамера</translation>
    </message>
    <message>
        <source>two gas generators / preburners</source>
        <translation>два газогенератора / две предкамеры</translation>
    </message>
    <message>
        <source>Number of devices:</source>
        <translation>Число агрегатов:</translation>
    </message>
    <message>
        <source>&lt;u&gt;Parameters&lt;/u&gt;</source>
        <translation>&lt;u&gt;Параметры&lt;/u&gt;</translation>
    </message>
    <message>
        <source>&lt;u&gt;Gas generator / preburner #1&lt;/u&gt;</source>
        <translation>&lt;u&gt;Газогенератор / предкамера №1&lt;/u&gt;</translation>
    </message>
    <message>
        <source>&lt;u&gt;Gas generator/ preburner #2&lt;/u&gt;</source>
        <translation>&lt;u&gt;Газогенератор / предкамера №2&lt;/u&gt;</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Combustion temperature:</source>
        <translation>Температура горения:</translation>
    </message>
    <message>
        <source>Combustion pressure:</source>
        <translation>Давление горения:</translation>
    </message>
    <message>
        <source>Pressure drop coefficient:</source>
        <translation>Коэффициент потерь давления:</translation>
    </message>
    <message>
        <source>Turbopumps</source>
        <translation>Турбонасосные агрегаты</translation>
    </message>
    <message>
        <source>one turbopump</source>
        <translation>один ТНА</translation>
    </message>
    <message>
        <source>two independent turbopumps</source>
        <translation>два независимых ТНА</translation>
    </message>
    <message>
        <source>Number of turbopumps:</source>
        <translation>Число ТНА:</translation>
    </message>
    <message>
        <source>&lt;u&gt;Turbine #1&lt;/u&gt;</source>
        <translation>&lt;u&gt;Турбина №1&lt;/u&gt;</translation>
    </message>
    <message>
        <source>&lt;u&gt;Turbine #2&lt;/u&gt;</source>
        <translation>&lt;u&gt;Турбина №2&lt;/u&gt;</translation>
    </message>
    <message>
        <source>Turbine pressure ratio:</source>
        <translation>Степень понижения давления в турбине:</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>не задана</translation>
    </message>
    <message>
        <source>Turbine efficiency:</source>
        <translation>КПД турбины:</translation>
    </message>
    <message>
        <source>Rotational speed:</source>
        <translation>Частота вращения:</translation>
    </message>
    <message>
        <source>Chamber injector pressure drop:</source>
        <translation>Перепад на форсунках камеры:</translation>
    </message>
    <message>
        <source>Turbine arrangement:</source>
        <translation>Схема турбин:</translation>
    </message>
    <message>
        <source>Component flow branches:</source>
        <translation>Ветви подачи компонентов:</translation>
    </message>
    <message>
        <source>Add GG branch</source>
        <translation>Добавить ветвь ГГ</translation>
    </message>
    <message>
        <source>Add branch</source>
        <translation>Добавить ветвь</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Define new Gas Generator/Preburner branch</source>
        <translation>Задать новую ветвь питания газогенератора/предкамеры</translation>
    </message>
    <message>
        <source>Define new branch</source>
        <translation>Задать новую ветвь</translation>
    </message>
    <message>
        <source>Remove selected branch</source>
        <translation>Удалить выбранную ветвь</translation>
    </message>
    <message>
        <source>Booster pump efficiency:</source>
        <translation>КПД бустерного насоса:</translation>
    </message>
    <message>
        <source>dedicated hydraulic turbine</source>
        <translation>собственная гидротурбина</translation>
    </message>
    <message>
        <source>dedicated gas turbine (SC cycle only)</source>
        <translation>собственная газовая турбина (только схема с дожиганием)</translation>
    </message>
    <message>
        <source>main gas turbine</source>
        <translation>основная газовая турбина</translation>
    </message>
    <message>
        <source>Valve pressure drop:</source>
        <translation>Перепад давления на клапане:</translation>
    </message>
    <message>
        <source>Cooling jacket pressure drop:</source>
        <translation>Перепад давления в охлаждающем тракте:</translation>
    </message>
    <message>
        <source>Cooling jacket temperature raise:</source>
        <translation>Подогрев в охлаждающем тракте:</translation>
    </message>
    <message>
        <source>Injector pressure drop:</source>
        <translation>Перепад давления на форсунках:</translation>
    </message>
    <message>
        <source>discharge pressure:</source>
        <translation>давление на выходе:</translation>
    </message>
    <message>
        <source>rotational speed:</source>
        <translation>частота вращения:</translation>
    </message>
    <message>
        <source>drive type:</source>
        <translation>тип привода:</translation>
    </message>
    <message>
        <source>turbine pressure ratio:</source>
        <translation>степень понижения давления в турбине:</translation>
    </message>
    <message>
        <source>turbine efficiency:</source>
        <translation>КПД турбины:</translation>
    </message>
    <message>
        <source>Inlet pressure:</source>
        <translation>Давление на входе:</translation>
    </message>
    <message>
        <source>Inlet velocity:</source>
        <translation>Скорость на входе:</translation>
    </message>
    <message>
        <source>Main pump efficiency:</source>
        <translation>КПД основного насоса:</translation>
    </message>
    <message>
        <source>Assigned relative mass flow rate:</source>
        <translation>Заданный относительный расход:</translation>
    </message>
    <message>
        <source>Kick pump efficiency:</source>
        <translation>КПД подкачивающего насоса:</translation>
    </message>
    <message>
        <source>Fixed pressure drop:</source>
        <translation>Фиксированный перепад давления:</translation>
    </message>
    <message>
        <source>Connected to:</source>
        <translation>Подключена к:</translation>
    </message>
    <message>
        <source>Main pump discharge</source>
        <translation>Выход основного насоса</translation>
    </message>
    <message>
        <source>Inlet relative cross-section area:</source>
        <translation>Относительная площадь входа:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Relative mass flow rate:</source>
        <translation>Относительный расход:</translation>
    </message>
    <message>
        <source>Discharge pressure:</source>
        <translation>Давление на выходе:</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Сохранить как...</translation>
    </message>
    <message>
        <source>Save calculated design parameters of propellant feed system</source>
        <translation>Сохранить рассчитанные проектные параметры системы подачи</translation>
    </message>
    <message>
        <source>&lt;u&gt;&lt;span style=&quot;color:blue;&quot;&gt;&lt;b&gt;Turbopump #%1&lt;/b&gt; - Main feed branch&lt;/span&gt;&lt;/u&gt;</source>
        <translation>&lt;u&gt;&lt;span style=&quot;color:blue;&quot;&gt;&lt;b&gt;ТНА №%1&lt;/b&gt; - основная ветвь подачи&lt;/span&gt;&lt;/u&gt;</translation>
    </message>
    <message>
        <source>&lt;u&gt;&lt;span style=&quot;color:blue;&quot;&gt;&lt;b&gt;Turbopump #%1&lt;/b&gt; - Gas Generator/Preburner &lt;b&gt;#%2&lt;/b&gt; feed branch&lt;/span&gt;&lt;/u&gt;</source>
        <translation>&lt;u&gt;&lt;span style=&quot;color:blue;&quot;&gt;&lt;b&gt;ТНА №%1&lt;/b&gt; - ветвь питания газогенератора/предкамеры &lt;b&gt;№%2&lt;/b&gt;&lt;/span&gt;&lt;/u&gt;</translation>
    </message>
    <message>
        <source>&lt;u&gt;&lt;span style=&quot;color:blue;&quot;&gt;&lt;b&gt;Turbopump #%1&lt;/b&gt; - %2&lt;/span&gt;&lt;/u&gt;</source>
        <translation>&lt;u&gt;&lt;span style=&quot;color:blue;&quot;&gt;&lt;b&gt;ТНА №%1&lt;/b&gt; - %2&lt;/span&gt;&lt;/u&gt;</translation>
    </message>
    <message>
        <source>Propellant feed subsystem</source>
        <translation>Подача топлива</translation>
    </message>
    <message>
        <source>Oxidizer feed subsystem</source>
        <translation>Подача окислителя</translation>
    </message>
    <message>
        <source>Fuel feed subsystem</source>
        <translation>Подача горючего</translation>
    </message>
    <message>
        <source>Results are not available</source>
        <translation>Результаты недоступны</translation>
    </message>
    <message>
        <source>Thrust Chamber</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Thrust chamber geometry is not available!</source>
        <translation>Геометрия камеры недоступна!</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*.*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Could not write the file %1.</source>
        <translation>Не удалось записать файл %1.</translation>
    </message>
    <message>
        <source>The propellant feed system is off for this project: tick &quot;%1&quot; on the Engine Definition page to set it up here.</source>
        <translation>Система подачи топлива для этого проекта выключена: отметьте «%1» на странице «Описание двигателя», чтобы задать её здесь.</translation>
    </message>
</context>
<context>
    <name>ImageExportDialog</name>
    <message>
        <source>Plot export settings</source>
        <translation>Параметры экспорта графика</translation>
    </message>
    <message>
        <source>&lt;b&gt;Plot export settings&lt;/b&gt;</source>
        <translation>&lt;b&gt;Параметры экспорта графика&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Resolution (dpi)</source>
        <translation>Разрешение (dpi)</translation>
    </message>
    <message>
        <source>Image quality</source>
        <translation>Качество изображения</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Прозрачный фон</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Свой размер</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>см</translation>
    </message>
    <message>
        <source>point</source>
        <translation>пункт</translation>
    </message>
    <message>
        <source>pixel</source>
        <translation>пиксель</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Scale Fonts Factor</source>
        <translation>Масштаб шрифтов</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>&amp;Keep aspect ratio</source>
        <translation>&amp;Сохранять пропорции</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>InputEngineDef</name>
    <message>
        <source>Engine Definition</source>
        <translation>Описание двигателя</translation>
    </message>
    <message>
        <source>Chamber pressure:</source>
        <translation>Давление в камере:</translation>
    </message>
    <message>
        <source>Engine name:</source>
        <translation>Название двигателя:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Описание:</translation>
    </message>
    <message>
        <source>Size the thrust chamber to the requirements below</source>
        <translation>Рассчитать размеры камеры по требованиям ниже</translation>
    </message>
    <message>
        <source>Nominal thrust:</source>
        <translation>Номинальная тяга:</translation>
    </message>
    <message>
        <source>at ambient pressure:</source>
        <translation>при давлении среды:</translation>
    </message>
    <message>
        <source>Mass flow rate:</source>
        <translation>Массовый расход:</translation>
    </message>
    <message>
        <source>(m-dot, total at 100% throttle)</source>
        <translation>(суммарный, при 100% дросселирования)</translation>
    </message>
    <message>
        <source>Throat diameter:</source>
        <translation>Диаметр крит. сечения:</translation>
    </message>
    <message>
        <source>Number of chambers:</source>
        <translation>Число камер:</translation>
    </message>
    <message>
        <source>Nozzle shape</source>
        <translation>Форма сопла</translation>
    </message>
    <message>
        <source>Specify chamber and nozzle parameters</source>
        <translation>Задать параметры камеры и сопла</translation>
    </message>
    <message>
        <source>(if not specified, parabolic bell nozzle is assumed)</source>
        <translation>(если не задано, принимается параболическое профилированное сопло)</translation>
    </message>
    <message>
        <source>Perform chamber thermal analysis</source>
        <translation>Выполнить тепловой расчёт камеры</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Specify cooling parameters</source>
        <translation>Задать параметры охлаждения</translation>
    </message>
    <message>
        <source>(if not specified, radiation cooling is assumed for whole chamber)</source>
        <translation>(если не задано, принимается радиационное охлаждение всей камеры)</translation>
    </message>
    <message>
        <source>Determine parameters of propellant feed system</source>
        <translation>Определить параметры системы подачи топлива</translation>
    </message>
    <message>
        <source>Gas-pressurized:</source>
        <translation>Вытеснительная:</translation>
    </message>
    <message>
        <source>Turbopump:</source>
        <translation>Турбонасосная:</translation>
    </message>
    <message>
        <source>System spec</source>
        <translation>Параметры системы</translation>
    </message>
    <message>
        <source>Specify further parameters of propellant feed system</source>
        <translation>Задать прочие параметры системы подачи топлива</translation>
    </message>
    <message>
        <source>(if not specified, default parameters are assumed)</source>
        <translation>(если не задано, принимаются параметры по умолчанию)</translation>
    </message>
    <message>
        <source>Estimate engine dry weight</source>
        <translation>Оценить сухую массу двигателя</translation>
    </message>
    <message>
        <source>The project holds a cooling design, which is removed when the chamber thermal analysis is switched off. Switch it off?</source>
        <translation>Проект содержит параметры охлаждения, которые будут удалены при отключении теплового расчёта камеры. Отключить?</translation>
    </message>
    <message>
        <source>The project holds a cooling design or a propellant feed system, which are removed when the thrust chamber sizing is switched off. Switch it off?</source>
        <translation>Проект содержит параметры охлаждения или системы подачи топлива, которые будут удалены при отключении определения размеров камеры. Отключить?</translation>
    </message>
</context>
<context>
    <name>InputExpressAnalysis</name>
    <message>
        <source>Express Thermodynamic Analysis</source>
        <translation>Экспресс-термодинамический расчёт</translation>
    </message>
    <message>
        <source>Chamber pressure:</source>
        <translation>Давление в камере:</translation>
    </message>
    <message>
        <source>Engine performance:</source>
        <translation>Характеристики двигателя:</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Sea level</source>
        <translation>У земли</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Расчётный режим</translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation>Пустота</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Nozzle exit conditions</source>
        <translation>Условия на срезе сопла</translation>
    </message>
    <message>
        <source>pressure:</source>
        <translation>давление:</translation>
    </message>
    <message>
        <source>expansion area ratio:</source>
        <translation>степень расширения по площади:</translation>
    </message>
    <message>
        <source>(A&lt;small&gt;e&lt;/small&gt;/A&lt;small&gt;t&lt;/small&gt;)</source>
        <translation>(A&lt;small&gt;e&lt;/small&gt;/A&lt;small&gt;t&lt;/small&gt;)</translation>
    </message>
    <message>
        <source>expansion pressure ratio:</source>
        <translation>степень расширения по давлению:</translation>
    </message>
    <message>
        <source>(p&lt;small&gt;c&lt;/small&gt;/p&lt;small&gt;e&lt;/small&gt;)</source>
        <translation>(p&lt;small&gt;c&lt;/small&gt;/p&lt;small&gt;e&lt;/small&gt;)</translation>
    </message>
    <message>
        <source>Sections are designated as follows: &lt;i&gt;c&lt;/i&gt; = combustion chamber, &lt;i&gt;t&lt;/i&gt; = nozzle throat, &lt;i&gt;e&lt;/i&gt; = nozzle exit.</source>
        <translation>Обозначения сечений: &lt;i&gt;c&lt;/i&gt; = камера сгорания, &lt;i&gt;t&lt;/i&gt; = критическое сечение сопла, &lt;i&gt;e&lt;/i&gt; = срез сопла.</translation>
    </message>
    <message>
        <source>Express Analysis</source>
        <translation>Экспресс-анализ</translation>
    </message>
    <message>
        <source>Please specify chamber pressure!</source>
        <translation>Укажите давление в камере сгорания!</translation>
    </message>
    <message>
        <source>Please specify nozzle exit expansion area ratio!</source>
        <translation>Укажите степень расширения по площади на срезе сопла!</translation>
    </message>
    <message>
        <source>Please specify nozzle exit pressure!</source>
        <translation>Укажите давление на срезе сопла!</translation>
    </message>
    <message>
        <source>Please specify nozzle exit expansion pressure ratio!</source>
        <translation>Укажите степень расширения по давлению на срезе сопла!</translation>
    </message>
    <message>
        <source>Please define nozzle exit conditions!</source>
        <translation>Задайте условия на срезе сопла!</translation>
    </message>
</context>
<context>
    <name>InputPressure</name>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>Enter new pressure</source>
        <translation>Введите новое давление</translation>
    </message>
    <message>
        <source>Pressure:</source>
        <translation>Давление:</translation>
    </message>
</context>
<context>
    <name>InputPropellant</name>
    <message>
        <source>Propellant Definition</source>
        <translation>Состав топлива</translation>
    </message>
    <message>
        <source>Bipropellant</source>
        <translation>Двухкомпонентное топливо</translation>
    </message>
    <message>
        <source>Monopropellant</source>
        <translation>Однокомпонентное топливо</translation>
    </message>
    <message>
        <source>Mixture ratio:</source>
        <translation>Соотношение компонентов:</translation>
    </message>
    <message>
        <source>mixture mass ratio (oxidizer/fuel)</source>
        <translation>массовое соотношение (окислитель/горючее)</translation>
    </message>
    <message>
        <source>Oxidizer:</source>
        <translation>Окислитель:</translation>
    </message>
    <message>
        <source>Fuel:</source>
        <translation>Горючее:</translation>
    </message>
    <message>
        <source>Efficiency</source>
        <translation>Коэффициенты</translation>
    </message>
    <message>
        <source>Change performance correction factors</source>
        <translation>Изменить поправочные коэффициенты характеристик</translation>
    </message>
    <message>
        <source>Add new component choosing it from database</source>
        <translation>Добавить компонент из базы данных</translation>
    </message>
    <message>
        <source>Add new component defining it by exploded formula and heat of formation</source>
        <translation>Добавить компонент, задав его брутто-формулу и энтальпию образования</translation>
    </message>
    <message>
        <source>Remove component</source>
        <translation>Удалить компонент</translation>
    </message>
    <message>
        <source>Normalize mass fractions of components</source>
        <translation>Нормировать массовые доли компонентов</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Define new</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Нормировать</translation>
    </message>
    <message>
        <source>System:</source>
        <translation>Система:</translation>
    </message>
    <message>
        <source>Propellant:</source>
        <translation>Топливо:</translation>
    </message>
    <message>
        <source>optimize mixture ratio for max delivered I&lt;small&gt;s&lt;/small&gt;</source>
        <translation>оптимизировать соотношение компонентов по максимальному действительному I&lt;small&gt;s&lt;/small&gt;</translation>
    </message>
    <message>
        <source>oxidizer excess coefficient</source>
        <translation>коэффициент избытка окислителя</translation>
    </message>
</context>
<context>
    <name>InputTemperature</name>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Enter new temperature</source>
        <translation>Введите новую температуру</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Температура:</translation>
    </message>
    <message>
        <source>The temperature must be above absolute zero.</source>
        <translation>Температура должна быть выше абсолютного нуля.</translation>
    </message>
</context>
<context>
    <name>IntervalsModel</name>
    <message>
        <source>Interval %1</source>
        <translation>Интервал %1</translation>
    </message>
</context>
<context>
    <name>LibInterface</name>
    <message>
        <source>%1 is open, but the reader could not take everything it holds; the project is open without what it names. A save keeps the settings it does not know, and asks before it drops anything:

%2</source>
        <translation>%1 открыт, но прочитать удалось не всё, что в нём записано; проект открыт без перечисленного. При сохранении незнакомые программе настройки сохраняются, а прежде чем что-либо отбросить, программа спросит:

%2</translation>
    </message>
    <message>
        <source>Saving %1 drops what the project cannot keep of the file it was read from:

%2

Save anyway?</source>
        <translation>При сохранении %1 будет отброшено то, что проект не может сохранить из файла, из которого он прочитан:

%2

Всё равно сохранить?</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Zorvan Log</source>
        <translation>Журнал Zorvan</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Обновить</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печать</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Сохранить как...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <source>Print Zorvan Log</source>
        <translation>Печать журнала Zorvan</translation>
    </message>
    <message>
        <source>Zorvan %1 %2 - Log</source>
        <translation>Zorvan %1 %2 - журнал</translation>
    </message>
    <message>
        <source>Version 2.3.2</source>
        <translation>Версия 2.3.2</translation>
    </message>
    <message>
        <source>Could not print the log.</source>
        <translation>Не удалось напечатать журнал.</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Log files (*.log);;All files (*.*)</source>
        <translation>Файлы журнала (*.log);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Could not save the log to %1:
%2</source>
        <translation>Не удалось сохранить журнал в %1:
%2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Создать новый проект</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Открыть существующий проект</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>Со&amp;хранить</translation>
    </message>
    <message>
        <source>Save the project to disk</source>
        <translation>Сохранить проект на диск</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Save the project under a new name</source>
        <translation>Сохранить проект под новым именем</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Exit Zorvan</source>
        <translation>Завершить работу Zorvan</translation>
    </message>
    <message>
        <source>Start analysis</source>
        <translation>Начать расчёт</translation>
    </message>
    <message>
        <source>Start the performance analysis</source>
        <translation>Начать расчёт характеристик</translation>
    </message>
    <message>
        <source>Print results</source>
        <translation>Печать результатов</translation>
    </message>
    <message>
        <source>Print out the calculation results</source>
        <translation>Распечатать результаты расчёта</translation>
    </message>
    <message>
        <source>Show log</source>
        <translation>Показать журнал</translation>
    </message>
    <message>
        <source>Show calculation log</source>
        <translation>Показать журнал расчёта</translation>
    </message>
    <message>
        <source>Express analysis</source>
        <translation>Экспресс-расчёт</translation>
    </message>
    <message>
        <source>Switch to express analysis mode</source>
        <translation>Перейти в режим экспресс-расчёта</translation>
    </message>
    <message>
        <source>Extended analysis</source>
        <translation>Расширенный расчёт</translation>
    </message>
    <message>
        <source>Switch to extended analysis mode</source>
        <translation>Перейти в режим расширенного расчёта</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>&amp;Руководство пользователя</translation>
    </message>
    <message>
        <source>Show user manual in PDF format</source>
        <translation>Показать руководство пользователя в формате PDF</translation>
    </message>
    <message>
        <source>Online User Manual</source>
        <translation>Руководство пользователя в сети</translation>
    </message>
    <message>
        <source>Show online user manual</source>
        <translation>Показать руководство пользователя в сети</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Show information about the Zorvan</source>
        <translation>Показать сведения о Zorvan</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>О &amp;Qt</translation>
    </message>
    <message>
        <source>Show information about the Qt library</source>
        <translation>Показать сведения о библиотеке Qt</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Проверить &amp;обновления</translation>
    </message>
    <message>
        <source>Check Zorvan website for updates</source>
        <translation>Проверять обновления на сайте Zorvan</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Расчёт</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>MainToolbar</source>
        <translation>Главная панель инструментов</translation>
    </message>
    <message>
        <source>Engine &amp;Definition</source>
        <translation>&amp;Описание двигателя</translation>
    </message>
    <message>
        <source>Engine definition</source>
        <translation>Описание двигателя</translation>
    </message>
    <message>
        <source>&amp;Propellant Definition</source>
        <translation>Описание &amp;топлива</translation>
    </message>
    <message>
        <source>Propellant definition</source>
        <translation>Описание топлива</translation>
    </message>
    <message>
        <source>&amp;Nozzle Flow Model</source>
        <translation>Модель течения в &amp;сопле</translation>
    </message>
    <message>
        <source>Nozzle flow model definition</source>
        <translation>Описание модели течения в сопле</translation>
    </message>
    <message>
        <source>&amp;Chamber Performance</source>
        <translation>&amp;Характеристики камеры</translation>
    </message>
    <message>
        <source>Calculated chamber performance</source>
        <translation>Рассчитанные характеристики камеры</translation>
    </message>
    <message>
        <source>&amp;Nested Analysis</source>
        <translation>&amp;Многовариантный расчёт</translation>
    </message>
    <message>
        <source>Nested analysis for a range of parameters</source>
        <translation>Многовариантный расчёт для диапазона параметров</translation>
    </message>
    <message>
        <source>Propellan&amp;t Analysis</source>
        <translation>Анализ то&amp;плива</translation>
    </message>
    <message>
        <source>Composite propellant analysis</source>
        <translation>Анализ смесевого топлива</translation>
    </message>
    <message>
        <source>Chamber &amp;Geometry</source>
        <translation>&amp;Геометрия камеры</translation>
    </message>
    <message>
        <source>Calculated chamber size and geometry</source>
        <translation>Рассчитанные размеры и геометрия камеры</translation>
    </message>
    <message>
        <source>Thermal Analysis</source>
        <translation>Тепловой расчёт</translation>
    </message>
    <message>
        <source>Thermal analysis and chamber cooling design</source>
        <translation>Тепловой расчёт и проектирование охлаждения камеры</translation>
    </message>
    <message>
        <source>Propellant Feed System</source>
        <translation>Система подачи топлива</translation>
    </message>
    <message>
        <source>Calculated peremeters of propellant feed system</source>
        <translation>Рассчитанные параметры системы подачи топлива</translation>
    </message>
    <message>
        <source>Thermodynamic Data&amp;base</source>
        <translation>Термодинамическая
&amp;база данных</translation>
    </message>
    <message>
        <source>Thermodynamic database editor</source>
        <translation>Редактор термодинамической базы данных</translation>
    </message>
    <message>
        <source>&amp;Initial Data</source>
        <translation>&amp;Исходные данные</translation>
    </message>
    <message>
        <source>Performance &amp;Analysis</source>
        <translation>&amp;Расчёт характеристик</translation>
    </message>
    <message>
        <source>&amp;Engine Design</source>
        <translation>&amp;Проектирование</translation>
    </message>
    <message>
        <source>Too&amp;ls</source>
        <translation>С&amp;ервис</translation>
    </message>
    <message>
        <source>Zorvan Suite (%1) - %2</source>
        <translation>Zorvan Suite (%1) - %2</translation>
    </message>
    <message>
        <source>Zorvan Suite (%1)</source>
        <translation>Zorvan Suite (%1)</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Unable to open external browser.
Please open the link %1 manually.</source>
        <translation>Не удалось открыть внешний браузер.
Откройте ссылку %1 вручную.</translation>
    </message>
    <message>
        <source>Unable to open user manual.
Please open the file %1 manually.</source>
        <translation>Не удалось открыть руководство пользователя.
Откройте файл %1 вручную.</translation>
    </message>
    <message>
        <source>Update Zorvan</source>
        <translation>Обновление Zorvan</translation>
    </message>
    <message>
        <source>You are already running the most recent
version of Zorvan %1</source>
        <translation>У вас уже установлена последняя
версия Zorvan %1</translation>
    </message>
    <message>
        <source>update server</source>
        <translation>сервер обновлений</translation>
    </message>
    <message>
        <source>Could not check for updates:
%1 is not available</source>
        <translation>Не удалось проверить наличие обновлений:
%1 недоступен</translation>
    </message>
    <message>
        <source>Running performance analysis...</source>
        <translation>Выполняется расчёт характеристик...</translation>
    </message>
    <message>
        <source>Calculating chamber geometry...</source>
        <translation>Расчёт геометрии камеры...</translation>
    </message>
    <message>
        <source>Running thermal analysis...</source>
        <translation>Выполняется тепловой расчёт...</translation>
    </message>
    <message>
        <source>Running cycle analysis...</source>
        <translation>Выполняется расчёт цикла...</translation>
    </message>
    <message>
        <source>Could not run analysis!</source>
        <translation>Не удалось выполнить расчёт!</translation>
    </message>
    <message>
        <source>Could not run analysis!

%1</source>
        <translation>Не удалось выполнить расчёт!

%1</translation>
    </message>
    <message>
        <source>Performance Analysis</source>
        <translation>Расчёт характеристик</translation>
    </message>
    <message>
        <source>Altitude Performance Analysis</source>
        <translation>Расчёт высотных характеристик</translation>
    </message>
    <message>
        <source>Could not run altitude performance analysis!</source>
        <translation>Не удалось выполнить расчёт высотных характеристик!</translation>
    </message>
    <message>
        <source>Throttled Engine Performance Analysis</source>
        <translation>Расчёт дроссельных характеристик двигателя</translation>
    </message>
    <message>
        <source>Could not run throttled engine performance analysis!</source>
        <translation>Не удалось выполнить расчёт дроссельных характеристик двигателя!</translation>
    </message>
    <message>
        <source>Altitude performance</source>
        <translation>Высотные характеристики</translation>
    </message>
    <message>
        <source>Please start the calculation of theoretical performance!</source>
        <translation>Сначала выполните расчёт теоретических характеристик!</translation>
    </message>
    <message>
        <source>Running altitude performance analysis...</source>
        <translation>Выполняется расчёт высотных характеристик...</translation>
    </message>
    <message>
        <source>Throttled engine performance</source>
        <translation>Дроссельные характеристики двигателя</translation>
    </message>
    <message>
        <source>Running throttling performance analysis...</source>
        <translation>Выполняется расчёт дроссельных характеристик...</translation>
    </message>
    <message>
        <source>Configuration Files (*.cfg);;All files (*.*)</source>
        <translation>Файлы конфигурации (*.cfg);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Файл загружен</translation>
    </message>
    <message>
        <source>Could not open configuration file %1

%2</source>
        <translation>Не удалось открыть файл конфигурации %1

%2</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Could not save configuration file!

%1</source>
        <translation>Не удалось сохранить файл конфигурации!

%1</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Файл сохранён</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>The project has been modified.
Do you want to save your changes?</source>
        <translation>Проект был изменён.
Сохранить изменения?</translation>
    </message>
    <message>
        <source>Input values</source>
        <translation>Исходные данные</translation>
    </message>
    <message>
        <source>Thermal analysis</source>
        <translation>Тепловой расчёт</translation>
    </message>
    <message>
        <source>Engine design</source>
        <translation>Проектирование двигателя</translation>
    </message>
    <message>
        <source>The design step failed.</source>
        <translation>Этап проектирования не выполнен.</translation>
    </message>
    <message>
        <source>The performance analysis ran; its results are shown. The engine design could not be completed:

%1</source>
        <translation>Расчёт характеристик выполнен, его результаты показаны. Проектирование двигателя не удалось завершить:

%1</translation>
    </message>
</context>
<context>
    <name>MyApplication</name>
    <message>
        <source>The operation failed with an unknown error.</source>
        <translation>Операция завершилась неизвестной ошибкой.</translation>
    </message>
    <message>
        <source>The operation failed:

%1</source>
        <translation>Операция не выполнена:

%1</translation>
    </message>
</context>
<context>
    <name>NewSpeciesDialog</name>
    <message>
        <source>New component</source>
        <translation>Новый компонент</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save database</source>
        <translation>Сохранение базы данных</translation>
    </message>
    <message>
        <source>Could not save database!</source>
        <translation>Не удалось сохранить базу данных!</translation>
    </message>
</context>
<context>
    <name>NozzleFlowForm</name>
    <message>
        <source>Please specify nozzle inlet mass flux!</source>
        <translation>Укажите плотность потока массы на входе в сопло!</translation>
    </message>
    <message>
        <source>Please specify nozzle inlet contraction area ratio!</source>
        <translation>Укажите степень поджатия на входе в сопло!</translation>
    </message>
    <message>
        <source>Please define nozzle inlet condition!</source>
        <translation>Задайте условие на входе в сопло!</translation>
    </message>
    <message>
        <source>Please specify nozzle exit expansion area ratio!</source>
        <translation>Укажите степень расширения по площади на срезе сопла!</translation>
    </message>
    <message>
        <source>Please specify nozzle exit pressure!</source>
        <translation>Укажите давление на срезе сопла!</translation>
    </message>
    <message>
        <source>Please specify nozzle exit expansion pressure ratio!</source>
        <translation>Укажите степень расширения по давлению на срезе сопла!</translation>
    </message>
    <message>
        <source>Please define nozzle exit condition!</source>
        <translation>Задайте условие на срезе сопла!</translation>
    </message>
    <message>
        <source>Please specify expansion area ratio in frozen equilibrium flow model!</source>
        <translation>Укажите степень расширения по площади для модели замороженного течения!</translation>
    </message>
    <message>
        <source>Please specify expansion pressure ratio in frozen equilibrium flow model!</source>
        <translation>Укажите степень расширения по давлению для модели замороженного течения!</translation>
    </message>
    <message>
        <source>Please define frozen equilibrium flow parameters!</source>
        <translation>Задайте параметры замороженного течения!</translation>
    </message>
    <message>
        <source>Please specify predefined reaction efficiency correctly (50% to 100%)!</source>
        <translation>Укажите заданный коэффициент полноты сгорания правильно (от 50% до 100%)!</translation>
    </message>
    <message>
        <source>Please specify predefined nozzle efficiency correctly (50% to 100%)!</source>
        <translation>Укажите заданный коэффициент сопла правильно (от 50% до 100%)!</translation>
    </message>
    <message>
        <source>Please specify bell nozzle length correctly (60% to 100%)!</source>
        <translation>Укажите длину профилированного сопла правильно (от 60% до 100%)!</translation>
    </message>
    <message>
        <source>Please specify nozzle cone angle correctly (0.1 to 25 deg)!</source>
        <translation>Укажите угол конического сопла правильно (от 0.1 до 25 град)!</translation>
    </message>
    <message>
        <source>Please specify ambient pressure!</source>
        <translation>Укажите давление окружающей среды!</translation>
    </message>
    <message>
        <source>Please specify ambient pressure range!</source>
        <translation>Укажите диапазон давления окружающей среды!</translation>
    </message>
    <message>
        <source>Please define ambient condition!</source>
        <translation>Задайте условия окружающей среды!</translation>
    </message>
    <message>
        <source>Please specify fixed flow rate!</source>
        <translation>Укажите фиксированную степень дросселирования!</translation>
    </message>
    <message>
        <source>Please specify flow rate range!</source>
        <translation>Укажите диапазон степени дросселирования!</translation>
    </message>
    <message>
        <source>Please define throttling parameters!</source>
        <translation>Задайте параметры дросселирования!</translation>
    </message>
    <message>
        <source>The analysis does not freeze the flow at a pressure ratio: please specify expansion area ratio in frozen equilibrium flow model!</source>
        <translation>Расчёт не замораживает течение по отношению давлений: укажите степень расширения по площади для модели замороженного течения!</translation>
    </message>
</context>
<context>
    <name>NumberValidator</name>
    <message>
        <source>(empty)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>целое число от %1 до %2</translation>
    </message>
    <message>
        <source>a number from %1 to %2</source>
        <translation>число от %1 до %2</translation>
    </message>
    <message>
        <source>a number above 0</source>
        <translation>число больше 0</translation>
    </message>
    <message>
        <source>a number of at least %1</source>
        <translation>число не меньше %1</translation>
    </message>
    <message>
        <source>%1 cannot be taken here: %2 is expected.</source>
        <translation>%1 здесь принять нельзя: ожидается %2.</translation>
    </message>
    <message>
        <source>%1: %2 (%3 is expected)</source>
        <translation>%1: %2 (ожидается %3)</translation>
    </message>
    <message>
        <source>These fields hold values they cannot take:

%1

Please correct them.</source>
        <translation>Эти поля содержат значения, которые они не могут принять:

%1

Исправьте их.</translation>
    </message>
    <message>
        <source>a number with a decimal point (%1)</source>
        <translation>число с десятичной точкой (%1)</translation>
    </message>
    <message>
        <source>a number without letters or units</source>
        <translation>число без букв и единиц измерения</translation>
    </message>
    <message>
        <source>a number without an exponent</source>
        <translation>число без порядка (экспоненты)</translation>
    </message>
    <message>
        <source>a number with at most %1 decimals</source>
        <translation>число не более чем с %1 знаками после точки</translation>
    </message>
    <message>
        <source>a number of at most %1</source>
        <translation>число не больше %1</translation>
    </message>
    <message>
        <source>a number above 0, at most %1</source>
        <translation>число больше 0 и не больше %1</translation>
    </message>
    <message>
        <source>0, or a number from %1 to %2</source>
        <translation>0 или число от %1 до %2</translation>
    </message>
    <message>
        <source>0, or a number of at least %1</source>
        <translation>0 или число не меньше %1</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>число</translation>
    </message>
    <message>
        <source>Input values</source>
        <translation>Исходные данные</translation>
    </message>
    <message>
        <source>start</source>
        <translation>начало</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>конец</translation>
    </message>
    <message>
        <source>step</source>
        <translation>шаг</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>авто</translation>
    </message>
    <message>
        <source>A step of 0, or none, goes from start to stop in ten equal steps (11 values).</source>
        <translation>Шаг 0 или пустое поле: от начального до конечного значения десятью равными шагами (11 значений).</translation>
    </message>
</context>
<context>
    <name>PlotDialog</name>
    <message>
        <source>Smooth curves</source>
        <translation>Сглаживать кривые</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Zorvan - plot printing</source>
        <translation>Zorvan - печать графика</translation>
    </message>
    <message>
        <source>Could not print the plot.</source>
        <translation>Не удалось напечатать график.</translation>
    </message>
    <message>
        <source>Image file (*.png *.bmp *.ppm *.xpm *.xbm);;Vector file (*.eps *.ps *.svg);;PDF file (*.pdf);;ODF file (*.odf);;All files (*.*)</source>
        <translation>Изображение (*.png *.bmp *.ppm *.xpm *.xbm);;Векторный файл (*.eps *.ps *.svg);;Файл PDF (*.pdf);;Файл ODF (*.odf);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Zorvan - plot export</source>
        <translation>Zorvan - экспорт графика</translation>
    </message>
    <message>
        <source>Please provide a valid file name!</source>
        <translation>Укажите допустимое имя файла!</translation>
    </message>
    <message>
        <source>Selected file format not supported!</source>
        <translation>Выбранный формат файла не поддерживается!</translation>
    </message>
    <message>
        <source>Could not write the file %1:
%2</source>
        <translation>Не удалось записать файл %1:
%2</translation>
    </message>
    <message>
        <source>pdftops could not be started: %1</source>
        <translation>Не удалось запустить pdftops: %1</translation>
    </message>
    <message>
        <source>pdftops did not finish.</source>
        <translation>pdftops не завершил работу.</translation>
    </message>
    <message>
        <source>pdftops failed (exit code %1): %2</source>
        <translation>Ошибка pdftops (код возврата %1): %2</translation>
    </message>
    <message>
        <source>pdftops wrote nothing.</source>
        <translation>pdftops ничего не записал.</translation>
    </message>
    <message>
        <source>The image size is empty.</source>
        <translation>Размер изображения равен нулю.</translation>
    </message>
    <message>
        <source>The document could not be written.</source>
        <translation>Не удалось записать документ.</translation>
    </message>
    <message>
        <source>Zorvan %1 %2</source>
        <translation>Zorvan %1 %2</translation>
    </message>
    <message>
        <source>Version 2.3.2</source>
        <translation>Версия 2.3.2</translation>
    </message>
    <message>
        <source>The file could not be opened for writing.</source>
        <translation>Не удалось открыть файл для записи.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>Не удалось записать файл.</translation>
    </message>
</context>
<context>
    <name>PropellantBatch</name>
    <message>
        <source>Propellant Analysis</source>
        <translation>Анализ топлива</translation>
    </message>
    <message>
        <source>&lt;b&gt;Variable parameter&lt;/b&gt;</source>
        <translation>&lt;b&gt;Варьируемый параметр&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Start value&lt;/b&gt;</source>
        <translation>&lt;b&gt;Начальное значение&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Stop value&lt;/b&gt;</source>
        <translation>&lt;b&gt;Конечное значение&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Step&lt;/b&gt;</source>
        <translation>&lt;b&gt;Шаг&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unit/Replacement&lt;/b&gt;</source>
        <translation>&lt;b&gt;Единица/Замена&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Component ratio</source>
        <translation>Соотношение компонентов</translation>
    </message>
    <message>
        <source>Calculate estimated delivered performance (if not checked, the theoretical ideal performance is calculated)</source>
        <translation>Рассчитать оценочные действительные характеристики (иначе рассчитываются теоретические идеальные)</translation>
    </message>
    <message>
        <source>Copy all available rows to clipboard</source>
        <translation>Копировать все строки в буфер обмена</translation>
    </message>
    <message>
        <source>Propellant mixture ratio</source>
        <translation>Соотношение компонентов топлива</translation>
    </message>
    <message>
        <source>Combustion chamber pressure</source>
        <translation>Давление в камере сгорания</translation>
    </message>
    <message>
        <source>Propellant density</source>
        <translation>Плотность топлива</translation>
    </message>
    <message>
        <source>Performance correction factor</source>
        <translation>Поправочный коэффициент характеристик</translation>
    </message>
    <message>
        <source>Propellant analysis</source>
        <translation>Анализ топлива</translation>
    </message>
    <message>
        <source>Please specify at least one variable parameter.</source>
        <translation>Укажите хотя бы один варьируемый параметр.</translation>
    </message>
    <message>
        <source>Please check component ratio parameters.</source>
        <translation>Проверьте параметры соотношения компонентов.</translation>
    </message>
    <message>
        <source>Please check component ratio parameters: incorrect step.</source>
        <translation>Проверьте параметры соотношения компонентов: неверный шаг.</translation>
    </message>
    <message>
        <source>The start value for %1 must be in range [0;%2].</source>
        <translation>Начальное значение для %1 должно лежать в диапазоне [0;%2].</translation>
    </message>
    <message>
        <source>The stop value for %1 must be in range [0;%2].</source>
        <translation>Конечное значение для %1 должно лежать в диапазоне [0;%2].</translation>
    </message>
    <message>
        <source>Please check parameters for %1: incorrect step.</source>
        <translation>Проверьте параметры для %1: неверный шаг.</translation>
    </message>
    <message>
        <source>The propellant analysis would consist of more than %1 cases. Please choose larger steps.</source>
        <translation>Анализ топлива состоял бы из более чем %1 вариантов. Выберите шаги крупнее.</translation>
    </message>
    <message>
        <source>You are starting propellant analysis which consists of %1 cases.
Are you sure you want to proceed?</source>
        <translation>Вы запускаете анализ топлива из %1 вариантов.
Вы уверены, что хотите продолжить?</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Optimum ratio, %1</source>
        <translation>Оптимальное соотно­шение, %1</translation>
    </message>
    <message>
        <source>Ratio, %1</source>
        <translation>Соотно­шение, %1</translation>
    </message>
    <message>
        <source>Species, mass fraction</source>
        <translation>Вещество, массовая доля</translation>
    </message>
    <message>
        <source>pc, %1</source>
        <translation>pc, %1</translation>
    </message>
    <message>
        <source>rho, kg/m³</source>
        <translation>rho, кг/м³</translation>
    </message>
    <message>
        <source>rho, lbm/ft³</source>
        <translation>rho, фунт/фут³</translation>
    </message>
    <message>
        <source>Tc, K</source>
        <translation>Tc, K</translation>
    </message>
    <message>
        <source>Tc, R</source>
        <translation>Tc, R</translation>
    </message>
    <message>
        <source>c*, m/s</source>
        <translation>c*, м/с</translation>
    </message>
    <message>
        <source>c*, ft/s</source>
        <translation>c*, ft/s</translation>
    </message>
    <message>
        <source>Is opt, s</source>
        <translation>Is опт, с</translation>
    </message>
    <message>
        <source>Is vac, s</source>
        <translation>Is пуст, с</translation>
    </message>
    <message>
        <source>n.a.</source>
        <translation>н/д</translation>
    </message>
    <message>
        <source>Results of propellant analysis</source>
        <translation>Результаты анализа топлива</translation>
    </message>
    <message>
        <source>Results not available!</source>
        <translation>Результаты отсутствуют!</translation>
    </message>
    <message>
        <source>Propellant Composition</source>
        <translation>Состав топлива</translation>
    </message>
    <message>
        <source>Component Ratio</source>
        <translation>Соотношение компонентов</translation>
    </message>
    <message>
        <source>Specific Impulse</source>
        <translation>Удельный импульс</translation>
    </message>
    <message>
        <source>Thrust Coefficient</source>
        <translation>Коэффициент тяги</translation>
    </message>
    <message>
        <source>Is [s]</source>
        <translation>Is [с]</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Расчётный режим</translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation>Пустота</translation>
    </message>
    <message>
        <source>Chamber Temperature</source>
        <translation>Температура в камере</translation>
    </message>
    <message>
        <source>Tc [K]</source>
        <translation>Tc [K]</translation>
    </message>
    <message>
        <source>Tc [R]</source>
        <translation>Tc [R]</translation>
    </message>
    <message>
        <source>Characteristic Velocity</source>
        <translation>Характеристическая скорость</translation>
    </message>
    <message>
        <source>c* [m/s]</source>
        <translation>c* [м/с]</translation>
    </message>
    <message>
        <source>c* [ft/s]</source>
        <translation>c* [ft/s]</translation>
    </message>
    <message>
        <source>%1 vs. %2</source>
        <translation>%1 от %2</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1=%2</source>
        <translation>%1=%2</translation>
    </message>
    <message>
        <source>mass fraction</source>
        <translation>массовая доля</translation>
    </message>
    <message>
        <source> %1=%2</source>
        <translation> %1=%2</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Соотношение</translation>
    </message>
    <message>
        <source>pc</source>
        <translation>pc</translation>
    </message>
    <message>
        <source>rho</source>
        <translation>rho</translation>
    </message>
    <message>
        <source>Tc</source>
        <translation>Tc</translation>
    </message>
    <message>
        <source>c*</source>
        <translation>c*</translation>
    </message>
    <message>
        <source>Is opt</source>
        <translation>Is опт</translation>
    </message>
    <message>
        <source>Is vac</source>
        <translation>Is пуст</translation>
    </message>
    <message>
        <source>Cf opt</source>
        <translation>Cf опт</translation>
    </message>
    <message>
        <source>Cf vac</source>
        <translation>Cf пуст</translation>
    </message>
    <message>
        <source>c.factor</source>
        <translation>попр. коэф.</translation>
    </message>
    <message>
        <source>Species</source>
        <translation>Вещество</translation>
    </message>
</context>
<context>
    <name>PropellantForm</name>
    <message>
        <source>Please specify at least one propellant component!</source>
        <translation>Укажите хотя бы один компонент топлива!</translation>
    </message>
    <message>
        <source>Please specify mass fraction (0...1) for all propellant components!</source>
        <translation>Укажите массовую долю (0...1) всех компонентов топлива!</translation>
    </message>
    <message>
        <source>Invalid mass fraction of component %1</source>
        <translation>Недопустимая массовая доля компонента %1</translation>
    </message>
    <message>
        <source>Invalid sum of all the mass fractions in propellant: %1</source>
        <translation>Недопустимая сумма массовых долей в топливе: %1</translation>
    </message>
    <message>
        <source>Please specify components ratio!</source>
        <translation>Укажите соотношение компонентов!</translation>
    </message>
    <message>
        <source>Please specify at least one oxidizer component!</source>
        <translation>Укажите хотя бы один компонент окислителя!</translation>
    </message>
    <message>
        <source>Please specify mass fraction (0...1) for all oxidizer components!</source>
        <translation>Укажите массовую долю (0...1) всех компонентов окислителя!</translation>
    </message>
    <message>
        <source>Invalid mass fraction of oxidizer component %1</source>
        <translation>Недопустимая массовая доля компонента окислителя %1</translation>
    </message>
    <message>
        <source>Invalid sum of all the mass fractions in oxidizer: %1</source>
        <translation>Недопустимая сумма массовых долей в окислителе: %1</translation>
    </message>
    <message>
        <source>Please specify at least one fuel component!</source>
        <translation>Укажите хотя бы один компонент горючего!</translation>
    </message>
    <message>
        <source>Please specify mass fraction (0...1) for all fuel components!</source>
        <translation>Укажите массовую долю (0...1) всех компонентов горючего!</translation>
    </message>
    <message>
        <source>Invalid mass fraction of fuel component %1</source>
        <translation>Недопустимая массовая доля компонента горючего %1</translation>
    </message>
    <message>
        <source>Invalid sum of all the mass fractions in fuel: %1</source>
        <translation>Недопустимая сумма массовых долей в горючем: %1</translation>
    </message>
</context>
<context>
    <name>PropellantModel</name>
    <message>
        <source>Species</source>
        <translation>Вещество</translation>
    </message>
    <message>
        <source>Mass fraction</source>
        <translation>Массовая доля</translation>
    </message>
    <message>
        <source>MF</source>
        <translation>МД</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Species name</source>
        <translation>Имя вещества</translation>
    </message>
    <message>
        <source>Mass fraction of the species in component</source>
        <translation>Массовая доля вещества в компоненте</translation>
    </message>
    <message>
        <source>Initial temperature of the species</source>
        <translation>Начальная температура вещества</translation>
    </message>
    <message>
        <source>Temperature unit</source>
        <translation>Единица температуры</translation>
    </message>
    <message>
        <source>Initial pressure of the species</source>
        <translation>Начальное давление вещества</translation>
    </message>
    <message>
        <source>Pressure unit</source>
        <translation>Единица давления</translation>
    </message>
    <message>
        <source>Sum of all the mass fractions: %1</source>
        <translation>Сумма всех массовых долей: %1</translation>
    </message>
    <message>
        <source>Invalid mass fraction of %1</source>
        <translation>Недопустимая массовая доля %1</translation>
    </message>
</context>
<context>
    <name>PropertiesTableModel</name>
    <message>
        <source>p, MPa</source>
        <translation>p, МПа</translation>
    </message>
    <message>
        <source>T, K</source>
        <translation>T, К</translation>
    </message>
    <message>
        <source>Cp, kJ/(kg·K)</source>
        <translation>Cp, кДж/(кг·К)</translation>
    </message>
    <message>
        <source>ρ, kg/m³</source>
        <translation>ρ, кг/м³</translation>
    </message>
    <message>
        <source>μ, μPa·s</source>
        <translation>μ, мкПа·с</translation>
    </message>
    <message>
        <source>λ, mW/(m·K)</source>
        <translation>λ, мВт/(м·К)</translation>
    </message>
    <message>
        <source>Ts, K</source>
        <translation>Ts, К</translation>
    </message>
    <message>
        <source>Qs, kJ/kg</source>
        <translation>Qs, кДж/кг</translation>
    </message>
</context>
<context>
    <name>QuantityDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>ResultsFrame</name>
    <message>
        <source>Zorvan %1 %2 - Engine name %3</source>
        <translation>Zorvan %1 %2 - Название двигателя %3</translation>
    </message>
    <message>
        <source>Version 2.3.2</source>
        <translation>Версия 2.3.2</translation>
    </message>
    <message>
        <source>Meridian Edition</source>
        <translation>Meridian Edition</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Engine name: %1&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;Название двигателя: %1&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>Engine name: %1</source>
        <translation>Название двигателя: %1</translation>
    </message>
    <message>
        <source>Results not available!</source>
        <translation>Результаты отсутствуют!</translation>
    </message>
    <message>
        <source>Could not write the file %1:
%2</source>
        <translation>Не удалось записать файл %1:
%2</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;HTML files (*.htm *.html);;PDF files (*.pdf);;ODF file (*.odf);;All files (*.*)</source>
        <translation>Текстовые файлы (*.txt);;Файлы HTML (*.htm *.html);;Файлы PDF (*.pdf);;Файл ODF (*.odf);;Все файлы (*.*)</translation>
    </message>
</context>
<context>
    <name>SectionsDialog</name>
    <message>
        <source>Nozzle Stations</source>
        <translation>Сечения сопла</translation>
    </message>
    <message>
        <source>Specify one or more additional nozzle stations</source>
        <translation>Задайте одно или несколько дополнительных сечений сопла</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Add new nozzle station</source>
        <translation>Добавить новое сечение сопла</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Delete selected nozzle station</source>
        <translation>Удалить выбранное сечение сопла</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
</context>
<context>
    <name>SectionsTableModel</name>
    <message>
        <source>Ratio</source>
        <translation>Соотношение</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>SelectorMappings</name>
    <message>
        <source>O/F</source>
        <translation>O/F</translation>
    </message>
    <message>
        <source>α</source>
        <translation>α</translation>
    </message>
    <message>
        <source>optimum</source>
        <translation>оптимум</translation>
    </message>
    <message>
        <source>K</source>
        <translation>К</translation>
    </message>
    <message>
        <source>C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>F</source>
        <translation>°F</translation>
    </message>
    <message>
        <source>R</source>
        <translation>°R</translation>
    </message>
    <message>
        <source>MPa</source>
        <translation>МПа</translation>
    </message>
    <message>
        <source>atm</source>
        <translation>атм</translation>
    </message>
    <message>
        <source>kg/cm²</source>
        <translation>кгс/см²</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>бар</translation>
    </message>
    <message>
        <source>psi</source>
        <translation>psi</translation>
    </message>
    <message>
        <source>Pa</source>
        <translation>Па</translation>
    </message>
    <message>
        <source>kg/(m²·s)</source>
        <translation>кг/(м²·с)</translation>
    </message>
    <message>
        <source>lbm/(ft²·s)</source>
        <translation>фунт/(фут²·с)</translation>
    </message>
    <message>
        <source>kg/s</source>
        <translation>кг/с</translation>
    </message>
    <message>
        <source>lbm/s</source>
        <translation>фунт/с</translation>
    </message>
    <message>
        <source>kN</source>
        <translation>кН</translation>
    </message>
    <message>
        <source>kg</source>
        <translation>кгс</translation>
    </message>
    <message>
        <source>lbf</source>
        <translation>фунт-с</translation>
    </message>
    <message>
        <source>N</source>
        <translation>Н</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>in</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>ft</source>
        <translation>фут</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>by stored gas</source>
        <translation>газом из баллонов</translation>
    </message>
    <message>
        <source>by vaporized propellant</source>
        <translation>испарённым компонентом топлива</translation>
    </message>
    <message>
        <source>by chemically generated gas</source>
        <translation>газом химического генератора</translation>
    </message>
    <message>
        <source>Radiation cooling</source>
        <translation>Радиационное охлаждение</translation>
    </message>
    <message>
        <source>Regenerative cooling</source>
        <translation>Регенеративное охлаждение</translation>
    </message>
    <message>
        <source>Film cooling</source>
        <translation>Завесное охлаждение</translation>
    </message>
    <message>
        <source>Coaxial shells</source>
        <translation>Коаксиальные оболочки</translation>
    </message>
    <message>
        <source>Tubular design</source>
        <translation>Трубчатая конструкция</translation>
    </message>
    <message>
        <source>Channel wall design</source>
        <translation>Стенка с каналами</translation>
    </message>
    <message>
        <source>W/(m·K)</source>
        <translation>Вт/(м·К)</translation>
    </message>
    <message>
        <source>Btu/(hr·ft·R)</source>
        <translation>Btu/(hr·ft·R)</translation>
    </message>
    <message>
        <source>Btu/(s·in·R)</source>
        <translation>Btu/(s·in·R)</translation>
    </message>
    <message>
        <source>gas generator cycle</source>
        <translation>схема с газогенератором</translation>
    </message>
    <message>
        <source>staged combustion cycle</source>
        <translation>схема с дожиганием</translation>
    </message>
    <message>
        <source>full-flow staged combustion cycle</source>
        <translation>полнопоточная с дожиганием</translation>
    </message>
    <message>
        <source>oxidizer rich</source>
        <translation>окислительный</translation>
    </message>
    <message>
        <source>fuel rich</source>
        <translation>восстановительный</translation>
    </message>
    <message>
        <source>serial flow, auto order</source>
        <translation>последоват., порядок авто</translation>
    </message>
    <message>
        <source>serial flow, turbine-&gt;ox-&gt;fuel</source>
        <translation>последоват., Т-&gt;окисл.-&gt;гор.</translation>
    </message>
    <message>
        <source>serial flow, turbine-&gt;fuel-&gt;ox</source>
        <translation>последоват., Т-&gt;гор.-&gt;окисл.</translation>
    </message>
    <message>
        <source>parallel flow</source>
        <translation>параллельно</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>in/s</source>
        <translation>дюйм/с</translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation>фут/с</translation>
    </message>
    <message>
        <source>rad/s</source>
        <translation>рад/с</translation>
    </message>
    <message>
        <source>rpm</source>
        <translation>об/мин</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>J/mol</source>
        <translation>Дж/моль</translation>
    </message>
    <message>
        <source>cal/mol</source>
        <translation>кал/моль</translation>
    </message>
    <message>
        <source>kJ/kg</source>
        <translation>кДж/кг</translation>
    </message>
    <message>
        <source>kcal/kg</source>
        <translation>ккал/кг</translation>
    </message>
    <message>
        <source>Btu/lbm</source>
        <translation>Btu/lbm</translation>
    </message>
    <message>
        <source>kcal/lbm</source>
        <translation>ккал/фунт</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Preferences</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Clear log before start analysis</source>
        <translation>Очищать журнал перед началом расчёта</translation>
    </message>
    <message>
        <source>Output units:</source>
        <translation>Единицы вывода:</translation>
    </message>
    <message>
        <source>Check Zorvan website for updates</source>
        <translation>Проверять обновления на сайте Zorvan</translation>
    </message>
    <message>
        <source>Once per:</source>
        <translation>Один раз в:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Metric system (SI)</source>
        <translation>Метрическая система (СИ)</translation>
    </message>
    <message>
        <source>U.S. customary system</source>
        <translation>Американская система мер</translation>
    </message>
    <message>
        <source>Zorvan startup</source>
        <translation>запуск Zorvan</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 день</translation>
    </message>
    <message>
        <source>1 week</source>
        <translation>1 неделю</translation>
    </message>
    <message>
        <source>1 month</source>
        <translation>1 месяц</translation>
    </message>
</context>
<context>
    <name>SpeciesDialog</name>
    <message>
        <source>Components</source>
        <translation>Компоненты</translation>
    </message>
    <message>
        <source>Select one or more components from the list</source>
        <translation>Выберите один или несколько компонентов из списка</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показать:</translation>
    </message>
    <message>
        <source>liquid components</source>
        <translation>жидкие компоненты</translation>
    </message>
    <message>
        <source>solid components</source>
        <translation>твёрдые компоненты</translation>
    </message>
    <message>
        <source>all components</source>
        <translation>все компоненты</translation>
    </message>
    <message>
        <source>complete list of components and products of reaction</source>
        <translation>полный список компонентов и продуктов реакции</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Фильтр:</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Отмена</translation>
    </message>
</context>
<context>
    <name>ThermalAnalysis</name>
    <message>
        <source>Thermal Analysis</source>
        <translation>Тепловой расчёт</translation>
    </message>
    <message>
        <source>Heat Transfer Parameters</source>
        <translation>Параметры теплообмена</translation>
    </message>
    <message>
        <source>Thrust Chamber Cooling</source>
        <translation>Охлаждение камеры</translation>
    </message>
    <message>
        <source>Thickness of the inner shell (h):</source>
        <translation>Толщина внутренней оболочки (h):</translation>
    </message>
    <message>
        <source>Distance between shells (hc):</source>
        <translation>Зазор между оболочками (hc):</translation>
    </message>
    <message>
        <source>Tube wall thickness (h):</source>
        <translation>Толщина стенки трубки (h):</translation>
    </message>
    <message>
        <source>Tube diameter (d1):</source>
        <translation>Диаметр трубки (d1):</translation>
    </message>
    <message>
        <source>Tube diameter (d min):</source>
        <translation>Диаметр трубки (d min):</translation>
    </message>
    <message>
        <source>Tube diameter (d2):</source>
        <translation>Диаметр трубки (d2):</translation>
    </message>
    <message>
        <source>Number of tubes:</source>
        <translation>Число трубок:</translation>
    </message>
    <message>
        <source>Thickness of the inner wall (h):</source>
        <translation>Толщина внутренней стенки (h):</translation>
    </message>
    <message>
        <source>Rib height (hc1):</source>
        <translation>Высота ребра (hc1):</translation>
    </message>
    <message>
        <source>Rib height (hc min):</source>
        <translation>Высота ребра (hc min):</translation>
    </message>
    <message>
        <source>Rib height (hc2):</source>
        <translation>Высота ребра (hc2):</translation>
    </message>
    <message>
        <source>Number of channels:</source>
        <translation>Число каналов:</translation>
    </message>
    <message>
        <source>&lt;b&gt;of segment No. %1&lt;/b&gt;</source>
        <translation>&lt;b&gt;участка № %1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Coolant definition</source>
        <translation>Задание охладителя</translation>
    </message>
    <message>
        <source>Please specify at least one coolant component!</source>
        <translation>Укажите хотя бы один компонент охладителя!</translation>
    </message>
    <message>
        <source>Please specify mass fraction (0...1) for all coolant components!</source>
        <translation>Укажите массовую долю (0...1) всех компонентов охладителя!</translation>
    </message>
    <message>
        <source>Invalid mass fraction of coolant component %1</source>
        <translation>Недопустимая массовая доля компонента охладителя %1</translation>
    </message>
    <message>
        <source>Invalid sum of all the mass fractions in coolant: %1</source>
        <translation>Недопустимая сумма массовых долей в охладителе: %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Results of steady-state thermal analysis&lt;/b&gt;</source>
        <translation>&lt;b&gt;Результаты стационарного теплового расчёта&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;i&gt;not available yet&lt;/i&gt;</source>
        <translation>&lt;i&gt;пока нет данных&lt;/i&gt;</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>in</source>
        <translation>дюйм</translation>
    </message>
    <message>
        <source>Thrust Chamber Thermal Analysis</source>
        <translation>Тепловой расчёт камеры</translation>
    </message>
    <message>
        <source>Convective heat transfer</source>
        <translation>Конвективный теплообмен</translation>
    </message>
    <message>
        <source>Heat transfer relations:</source>
        <translation>Зависимости теплообмена:</translation>
    </message>
    <message>
        <source>Ievlev</source>
        <translation>Иевлев</translation>
    </message>
    <message>
        <source>Bartz</source>
        <translation>Бартц</translation>
    </message>
    <message>
        <source>combined (averaging Ievlev and Bartz relations)</source>
        <translation>комбинированные
(среднее по Иевлеву и Бартцу)</translation>
    </message>
    <message>
        <source>Relative thickness of near-wall layer:</source>
        <translation>Относительная толщина
пристеночного слоя:</translation>
    </message>
    <message>
        <source>(h/D; if not specified, the default value %1 is assumed)</source>
        <translation>(h/D; если не задано, принимается %1)</translation>
    </message>
    <message>
        <source>Apply cooling wall layer formed by injector (if available)</source>
        <translation>Учитывать пристеночный слой, создаваемый форсуночной головкой (если есть)</translation>
    </message>
    <message>
        <source>Radiation heat transfer</source>
        <translation>Лучистый теплообмен</translation>
    </message>
    <message>
        <source>Emissivity of gas-side wall surface:</source>
        <translation>Степень черноты огневой поверхности стенки:</translation>
    </message>
    <message>
        <source>(if not specified, the default value 0.8 is assumed)</source>
        <translation>(если не задано, принимается 0.8)</translation>
    </message>
    <message>
        <source>General options</source>
        <translation>Общие параметры</translation>
    </message>
    <message>
        <source>Apply chamber cooling</source>
        <translation>Учитывать охлаждение камеры</translation>
    </message>
    <message>
        <source>Design cross-section geometry of regenerative cooling jackets</source>
        <translation>Проектировать сечение тракта
регенеративного охлаждения</translation>
    </message>
    <message>
        <source>Heat flux at wall temperature:</source>
        <translation>Тепловой поток при температуре стенки:</translation>
    </message>
    <message>
        <source>(calculate heat flux at fixed wall temperature)</source>
        <translation>(расчёт теплового потока при заданной температуре стенки)</translation>
    </message>
    <message>
        <source>Chamber throttle level:</source>
        <translation>Уровень дросселирования камеры:</translation>
    </message>
    <message>
        <source>Number of stations:</source>
        <translation>Число расчётных сечений:</translation>
    </message>
    <message>
        <source>(if not specified, the default value %1 is assumed)</source>
        <translation>(если не задано, принимается %1)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Cooling segments&lt;/b&gt;</source>
        <translation>&lt;b&gt;Участки охлаждения&lt;/b&gt;</translation>
    </message>
    <message>
        <source>(double click the segment to view/edit parameters)</source>
        <translation>(двойной щелчок по участку — просмотр и правка параметров)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Define new cooling segment</source>
        <translation>Задать новый участок охлаждения</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Remove selected cooling segment</source>
        <translation>Удалить выбранный участок охлаждения</translation>
    </message>
    <message>
        <source>&lt;b&gt;Parameters&lt;/b&gt;</source>
        <translation>&lt;b&gt;Параметры&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Положение:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reload the data from the table</source>
        <translation>Заново загрузить данные из таблицы</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <source>Update the data in the table</source>
        <translation>Обновить данные в таблице</translation>
    </message>
    <message>
        <source>Thermal conductivity of the wall material:</source>
        <translation>Теплопроводность материала стенки:</translation>
    </message>
    <message>
        <source>Wall thickness:</source>
        <translation>Толщина стенки:</translation>
    </message>
    <message>
        <source>Thermal barrier coating on the gas side of the chamber wall</source>
        <translation>Теплозащитное покрытие на огневой стороне стенки</translation>
    </message>
    <message>
        <source>thermal conductivity:</source>
        <translation>теплопроводность:</translation>
    </message>
    <message>
        <source>thickness:</source>
        <translation>толщина:</translation>
    </message>
    <message>
        <source>Emissivity of outer surface of the wall:</source>
        <translation>Степень черноты наружной поверхности стенки:</translation>
    </message>
    <message>
        <source>Jacket type:</source>
        <translation>Тип тракта:</translation>
    </message>
    <message>
        <source>Width of channel (a1):</source>
        <translation>Ширина канала (a1):</translation>
    </message>
    <message>
        <source>Width of channel (a min):</source>
        <translation>Ширина канала (a min):</translation>
    </message>
    <message>
        <source>Width of channel (a2):</source>
        <translation>Ширина канала (a2):</translation>
    </message>
    <message>
        <source>Number of channels (n):</source>
        <translation>Число каналов (n):</translation>
    </message>
    <message>
        <source>Width of rib</source>
        <translation>Ширина ребра</translation>
    </message>
    <message>
        <source>b1:</source>
        <translation>b1:</translation>
    </message>
    <message>
        <source>b min:</source>
        <translation>b min:</translation>
    </message>
    <message>
        <source>b2:</source>
        <translation>b2:</translation>
    </message>
    <message>
        <source>Angle to generatrix:</source>
        <translation>Угол к образующей:</translation>
    </message>
    <message>
        <source>(deg)</source>
        <translation>(град)</translation>
    </message>
    <message>
        <source>Helical tube jacket</source>
        <translation>Винтовые трубки</translation>
    </message>
    <message>
        <source>Coolant definition:</source>
        <translation>Состав охладителя:</translation>
    </message>
    <message>
        <source>Relative mass flow rate:</source>
        <translation>Относительный расход:</translation>
    </message>
    <message>
        <source>(relative to total mass flow rate through the chamber)</source>
        <translation>(по отношению к полному расходу через камеру)</translation>
    </message>
    <message>
        <source>Coolant from segment:</source>
        <translation>Охладитель из участка:</translation>
    </message>
    <message>
        <source>(coolant from segment with specified outlet/exit ID)</source>
        <translation>(охладитель из участка с указанным ID выхода)</translation>
    </message>
    <message>
        <source>Coolant flow direction is opposite the hot gas flow direction</source>
        <translation>Охладитель течёт навстречу горячему газу</translation>
    </message>
    <message>
        <source>Two pass coolant flow</source>
        <translation>Двухходовое течение охладителя</translation>
    </message>
    <message>
        <source>Outlet/exit ID:</source>
        <translation>ID выхода:</translation>
    </message>
    <message>
        <source>(outlet/exit ID of current segment)</source>
        <translation>(ID выхода текущего участка)</translation>
    </message>
    <message>
        <source>Add new component choosing it from database</source>
        <translation>Добавить компонент из базы данных</translation>
    </message>
    <message>
        <source>Remove component</source>
        <translation>Удалить компонент</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>Axial location</source>
        <translation>Осевая координата</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
    <message>
        <source>Chamber radius</source>
        <translation>Радиус камеры</translation>
    </message>
    <message>
        <source>Conv. heat coeff.</source>
        <translation>α конв.</translation>
    </message>
    <message>
        <source>Gas-side convective heat transfer coefficient</source>
        <translation>Коэффициент конвективной теплоотдачи со стороны газа</translation>
    </message>
    <message>
        <source>Conv. heat flux</source>
        <translation>q конв.</translation>
    </message>
    <message>
        <source>Convective heat flux</source>
        <translation>Конвективный тепловой поток</translation>
    </message>
    <message>
        <source>Rad. heat flux</source>
        <translation>q луч.</translation>
    </message>
    <message>
        <source>Radiation heat flux</source>
        <translation>Лучистый тепловой поток</translation>
    </message>
    <message>
        <source>Total heat flux</source>
        <translation>q сумм.</translation>
    </message>
    <message>
        <source>Twg</source>
        <translation>Twg</translation>
    </message>
    <message>
        <source>Temperature of hot-gas-side wall surface</source>
        <translation>Температура огневой поверхности стенки</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>Twi</translation>
    </message>
    <message>
        <source>Twc</source>
        <translation>Twc</translation>
    </message>
    <message>
        <source>Temperature of coolant-side wall surface</source>
        <translation>Температура стенки со стороны охладителя</translation>
    </message>
    <message>
        <source>Tc</source>
        <translation>Tc</translation>
    </message>
    <message>
        <source>Coolant temperature</source>
        <translation>Температура охладителя</translation>
    </message>
    <message>
        <source>pc</source>
        <translation>pc</translation>
    </message>
    <message>
        <source>Coolant pressure</source>
        <translation>Давление охладителя</translation>
    </message>
    <message>
        <source>wc</source>
        <translation>wc</translation>
    </message>
    <message>
        <source>Coolant velocity</source>
        <translation>Скорость охладителя</translation>
    </message>
    <message>
        <source>rhoc</source>
        <translation>rhoc</translation>
    </message>
    <message>
        <source>Coolant density</source>
        <translation>Плотность охладителя</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>Drag efficiency:</source>
        <translation>Коэффициент потерь на трение:</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Wall heat flux</source>
        <translation>Тепловой поток в стенку</translation>
    </message>
    <message>
        <source>Plot heat flux distribution along the thrust chamber</source>
        <translation>Распределение теплового потока по длине камеры</translation>
    </message>
    <message>
        <source>Temperatures</source>
        <translation>Температуры</translation>
    </message>
    <message>
        <source>Plot wall and coolant temperatures</source>
        <translation>Температуры стенки и охладителя</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Сохранить как...</translation>
    </message>
    <message>
        <source>Save results of thermal analysis</source>
        <translation>Сохранить результаты теплового расчёта</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Копировать всё</translation>
    </message>
    <message>
        <source>Copy all available rows to clipboard</source>
        <translation>Копировать все строки в буфер обмена</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Копировать выделенное</translation>
    </message>
    <message>
        <source>Copy selected rows to clipboard</source>
        <translation>Копировать выделенные строки в буфер обмена</translation>
    </message>
    <message>
        <source>Film cooling</source>
        <translation>Завесное охлаждение</translation>
    </message>
    <message>
        <source>Please specify initial temperature for all film coolant components!</source>
        <translation>Укажите начальную температуру всех компонентов плёночного охладителя!</translation>
    </message>
    <message>
        <source>Regenerative cooling</source>
        <translation>Регенеративное охлаждение</translation>
    </message>
    <message>
        <source>Please specify initial temperature and pressure for all regenerative coolant components!</source>
        <translation>Укажите начальные температуру и давление всех компонентов регенеративного охладителя!</translation>
    </message>
    <message>
        <source>Film coolant definition</source>
        <translation>Определение плёночного охладителя</translation>
    </message>
    <message>
        <source>Table properties not found for component %1.
Thermal analysis may fail to converge!

Are you sure you want to proceed?</source>
        <translation>Таблица свойств для компонента %1 не найдена.
Тепловой расчёт может не сойтись!

Продолжить?</translation>
    </message>
    <message>
        <source>Thrust chamber contour</source>
        <translation>Контур камеры</translation>
    </message>
    <message>
        <source>Heat flux distribution</source>
        <translation>Распределение теплового потока</translation>
    </message>
    <message>
        <source>Results not available!</source>
        <translation>Результаты отсутствуют!</translation>
    </message>
    <message>
        <source>Convective heat flux (avg)</source>
        <translation>Конвективный тепловой поток (средний)</translation>
    </message>
    <message>
        <source>Radiation heat flux (avg)</source>
        <translation>Лучистый тепловой поток (средний)</translation>
    </message>
    <message>
        <source>Total heat flux (avg)</source>
        <translation>Суммарный тепловой поток (средний)</translation>
    </message>
    <message>
        <source>Heat flux</source>
        <translation>Тепловой поток</translation>
    </message>
    <message>
        <source>Heat flux distribution at chamber throttle level R=%1</source>
        <translation>Распределение теплового потока при уровне дросселирования R=%1</translation>
    </message>
    <message>
        <source>Temperature distribution</source>
        <translation>Распределение температур</translation>
    </message>
    <message>
        <source>Twg, 2nd pass</source>
        <translation>Twg, 2-й ход</translation>
    </message>
    <message>
        <source>Twi, 2nd pass</source>
        <translation>Twi, 2-й ход</translation>
    </message>
    <message>
        <source>Twc, 2nd pass</source>
        <translation>Twc, 2-й ход</translation>
    </message>
    <message>
        <source>Tc, 2nd pass</source>
        <translation>Tc, 2-й ход</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Temperature distribution at chamber throttle level R=%1</source>
        <translation>Распределение температур при уровне дросселирования R=%1</translation>
    </message>
    <message>
        <source>Thermal analysis</source>
        <translation>Тепловой расчёт</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*.*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Could not write the file %1.</source>
        <translation>Не удалось записать файл %1.</translation>
    </message>
    <message>
        <source>Location, mm</source>
        <translation>x, мм</translation>
    </message>
    <message>
        <source>Radius, mm</source>
        <translation>Радиус, мм</translation>
    </message>
    <message>
        <source>Conv. heat coeff., kW/(m²·K)</source>
        <translation>α конв., кВт/(м²·К)</translation>
    </message>
    <message>
        <source>Conv. heat flux, kW/m²</source>
        <translation>q конв., кВт/м²</translation>
    </message>
    <message>
        <source>Rad. heat flux, kW/m²</source>
        <translation>q луч., кВт/м²</translation>
    </message>
    <message>
        <source>Total heat flux, kW/m²</source>
        <translation>q сумм., кВт/м²</translation>
    </message>
    <message>
        <source>Twg, K</source>
        <translation>Twg, К</translation>
    </message>
    <message>
        <source>Twi, K</source>
        <translation>Twi, К</translation>
    </message>
    <message>
        <source>Twc, K</source>
        <translation>Twc, К</translation>
    </message>
    <message>
        <source>Tc, K</source>
        <translation>Tc, К</translation>
    </message>
    <message>
        <source>pc, MPa</source>
        <translation>pc, МПа</translation>
    </message>
    <message>
        <source>wc, m/s</source>
        <translation>wc, м/с</translation>
    </message>
    <message>
        <source>rho, kg/m³</source>
        <translation>rho, кг/м³</translation>
    </message>
    <message>
        <source>Location, in</source>
        <translation>x, in</translation>
    </message>
    <message>
        <source>Radius, in</source>
        <translation>Радиус, in</translation>
    </message>
    <message>
        <source>Conv. heat coeff., Btu/(in²·s·R)</source>
        <translation>α конв., Btu/(in²·s·R)</translation>
    </message>
    <message>
        <source>Conv. heat flux, Btu/(in²·s)</source>
        <translation>q конв., Btu/(in²·s)</translation>
    </message>
    <message>
        <source>Rad. heat flux, Btu/(in²·s)</source>
        <translation>q луч., Btu/(in²·s)</translation>
    </message>
    <message>
        <source>Total heat flux, Btu/(in²·s)</source>
        <translation>q сумм., Btu/(in²·s)</translation>
    </message>
    <message>
        <source>Twg, R</source>
        <translation>Twg, R</translation>
    </message>
    <message>
        <source>Twi, R</source>
        <translation>Twi, R</translation>
    </message>
    <message>
        <source>Twc, R</source>
        <translation>Twc, R</translation>
    </message>
    <message>
        <source>Tc, R</source>
        <translation>Tc, R</translation>
    </message>
    <message>
        <source>pc, psi</source>
        <translation>pc, psi</translation>
    </message>
    <message>
        <source>wc, ft/s</source>
        <translation>wc, ft/s</translation>
    </message>
    <message>
        <source>rho, lbm/ft³</source>
        <translation>rho, lbm/ft³</translation>
    </message>
    <message>
        <source>radiative cooling</source>
        <translation>радиационное охлаждение</translation>
    </message>
    <message>
        <source>film coolant injection</source>
        <translation>подача плёночного охладителя</translation>
    </message>
    <message>
        <source>; film coolant injection</source>
        <translation>; подача плёночного охладителя</translation>
    </message>
    <message>
        <source>&lt;b&gt;Results of steady-state thermal analysis at chamber throttle level R=%1&lt;/b&gt;</source>
        <translation>&lt;b&gt;Результаты стационарного теплового расчёта при уровне дросселирования R=%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Properties of %1 taken outside its tables (the nearest table values used): asked T %2 to %3 K, p %4 to %5 MPa; the tables hold T %6 to %7 K, p %8 to %9 MPa</source>
        <translation>Свойства %1 взяты вне их таблиц (использованы ближайшие табличные значения): запрошено T от %2 до %3 K, p от %4 до %5 МПа; таблицы охватывают T от %6 до %7 K, p от %8 до %9 МПа</translation>
    </message>
    <message>
        <source>Wall conductivity of segment %1 taken outside its table (the nearest table values used): asked at %2 to %3 K; the table holds %4 to %5 K</source>
        <translation>Теплопроводность стенки участка %1 взята вне её таблицы (использованы ближайшие табличные значения): запрошено при T от %2 до %3 K; таблица охватывает T от %4 до %5 K</translation>
    </message>
    <message>
        <source>Coolant-side wall temperature of segment %1 found below the coolant&apos;s at %2 stations (%3 to %4 K): taken as the coolant&apos;s + 10 K</source>
        <translation>Температура стенки со стороны охладителя на участке %1 оказалась ниже температуры охладителя в %2 сечениях (от %3 до %4 K): принята равной температуре охладителя + 10 K</translation>
    </message>
    <message>
        <source>Warning: </source>
        <translation>Предупреждение: </translation>
    </message>
    <message>
        <source>Results of thermal analysis</source>
        <translation>Результаты теплового расчёта</translation>
    </message>
    <message>
        <source>Nozzle throat</source>
        <translation>Критическое сечение</translation>
    </message>
    <message>
        <source>regenerative cooling, opposite flow</source>
        <translation>регенеративное охлаждение, противоток</translation>
    </message>
    <message>
        <source>regenerative cooling, direct flow</source>
        <translation>регенеративное охлаждение, прямоток</translation>
    </message>
    <message>
        <source>The thermal analysis needs the nozzle inlet condition, which this project does not give. Set the mass flux or the contraction area ratio under &quot;Nozzle inlet condition&quot; on the Nozzle Flow Model page (tab &quot;Nozzle conditions&quot;), or clear &quot;Perform chamber thermal analysis&quot; on the Engine Definition page; then start the analysis again.</source>
        <translation>Для теплового анализа нужно условие на входе в сопло, которое в этом проекте не задано. Задайте плотность потока массы или степень поджатия в группе «Условие на входе в сопло» на странице «Модель течения в сопле» (вкладка «Условия в сопле») или снимите флажок «Выполнить тепловой расчёт камеры» на странице «Описание двигателя»; затем снова начните расчёт.</translation>
    </message>
    <message>
        <source>The thermal analysis is off for this project: tick &quot;Perform chamber thermal analysis&quot; (with the thrust chamber sizing) on the Engine Definition page to set it up here.</source>
        <translation>Тепловой анализ в этом проекте выключен: отметьте «Выполнить тепловой расчёт камеры» (вместе с определением размеров камеры) на странице «Описание двигателя», чтобы задать его здесь.</translation>
    </message>
</context>
<context>
    <name>ThermoBatch</name>
    <message>
        <source>Nested Analysis</source>
        <translation>Многовариантный расчёт</translation>
    </message>
    <message>
        <source>&lt;b&gt;Variable parameter&lt;/b&gt;</source>
        <translation>&lt;b&gt;Варьируемый параметр&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Start value&lt;/b&gt;</source>
        <translation>&lt;b&gt;Начальное значение&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Stop value&lt;/b&gt;</source>
        <translation>&lt;b&gt;Конечное значение&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Step&lt;/b&gt;</source>
        <translation>&lt;b&gt;Шаг&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unit&lt;/b&gt;</source>
        <translation>&lt;b&gt;Ед. изм.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Component ratio</source>
        <translation>Соотношение компонентов</translation>
    </message>
    <message>
        <source>Chamber pressure</source>
        <translation>Давление в камере</translation>
    </message>
    <message>
        <source>Nozzle inlet conditions</source>
        <translation>Условия на входе в сопло</translation>
    </message>
    <message>
        <source>Nozzle exit conditions</source>
        <translation>Условия на срезе сопла</translation>
    </message>
    <message>
        <source>Stations are designated as follows: &lt;i&gt;c&lt;/i&gt; = combustion chamber, &lt;i&gt;t&lt;/i&gt; = nozzle throat, &lt;i&gt;e&lt;/i&gt; = nozzle exit.</source>
        <translation>Обозначения сечений: &lt;i&gt;c&lt;/i&gt; = камера сгорания, &lt;i&gt;t&lt;/i&gt; = критическое сечение, &lt;i&gt;e&lt;/i&gt; = срез сопла.</translation>
    </message>
    <message>
        <source>Calculate estimated delivered performance (if not checked, the theoretical ideal performance is calculated)</source>
        <translation>Рассчитать оценочные действительные характеристики (иначе рассчитываются теоретические идеальные)</translation>
    </message>
    <message>
        <source>Copy all available rows to clipboard</source>
        <translation>Копировать все строки в буфер обмена</translation>
    </message>
    <message>
        <source>Start nested analysis</source>
        <translation>Запустить параметрический расчёт</translation>
    </message>
    <message>
        <source>Stop nested analysis</source>
        <translation>Остановить параметрический расчёт</translation>
    </message>
    <message>
        <source>Print results of nested analysis</source>
        <translation>Печать результатов параметрического расчёта</translation>
    </message>
    <message>
        <source>Save results of nested analysis</source>
        <translation>Сохранить результаты параметрического расчёта</translation>
    </message>
    <message>
        <source>Propellant mixture ratio</source>
        <translation>Соотношение компонентов топлива</translation>
    </message>
    <message>
        <source>Combustion chamber pressure</source>
        <translation>Давление в камере сгорания</translation>
    </message>
    <message>
        <source>Propellant density</source>
        <translation>Плотность топлива</translation>
    </message>
    <message>
        <source>Combustion chamber temperature</source>
        <translation>Температура в камере сгорания</translation>
    </message>
    <message>
        <source>Performance correction factor</source>
        <translation>Поправочный коэффициент характеристик</translation>
    </message>
    <message>
        <source>Nested analysis</source>
        <translation>Параметрический расчёт</translation>
    </message>
    <message>
        <source>Please check component ratio parameters: incorrect step.</source>
        <translation>Проверьте параметры соотношения компонентов: неверный шаг.</translation>
    </message>
    <message>
        <source>Please check chamber pressure parameters: incorrect step.</source>
        <translation>Проверьте параметры давления в камере: неверный шаг.</translation>
    </message>
    <message>
        <source>Please check nozzle inlet contraction area ratio: incorrect step.</source>
        <translation>Проверьте степень поджатия на входе в сопло: неверный шаг.</translation>
    </message>
    <message>
        <source>Please check nozzle inlet mass flux parameters: incorrect step.</source>
        <translation>Проверьте параметры плотности потока массы на входе в сопло: неверный шаг.</translation>
    </message>
    <message>
        <source>Please check nozzle exit area ratio: incorrect step.</source>
        <translation>Проверьте степень расширения сопла по площади: неверный шаг.</translation>
    </message>
    <message>
        <source>Please check nozzle pressure ratio: incorrect step.</source>
        <translation>Проверьте степень расширения сопла по давлению: неверный шаг.</translation>
    </message>
    <message>
        <source>Please specify at least one variable parameter.</source>
        <translation>Укажите хотя бы один варьируемый параметр.</translation>
    </message>
    <message>
        <source>The nested analysis would consist of more than %1 cases. Please choose larger steps.</source>
        <translation>Параметрический расчёт содержал бы более %1 вариантов. Выберите более крупный шаг.</translation>
    </message>
    <message>
        <source>You are starting nested analysis which consists of %1 iterations.
Are you sure you want to proceed?</source>
        <translation>Вы запускаете параметрический расчёт из %1 вариантов.
Продолжить?</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>неизвестно</translation>
    </message>
    <message>
        <source>Optimum ratio, %1</source>
        <translation>Оптимальное соотно­шение, %1</translation>
    </message>
    <message>
        <source>Ratio, %1</source>
        <translation>Соотно­шение, %1</translation>
    </message>
    <message>
        <source>Nozzle inlet</source>
        <translation>Вход в сопло</translation>
    </message>
    <message>
        <source>Nozzle inlet, %1</source>
        <translation>Вход в сопло, %1</translation>
    </message>
    <message>
        <source>Nozzle inlet, Ac/At</source>
        <translation>Вход в сопло, Ac/At</translation>
    </message>
    <message>
        <source>Nozzle exit, Ae/At</source>
        <translation>Срез сопла, Ae/At</translation>
    </message>
    <message>
        <source>Nozzle exit, pc/pt</source>
        <translation>Срез сопла, pc/pt</translation>
    </message>
    <message>
        <source>Nozzle exit, %1</source>
        <translation>Срез сопла, %1</translation>
    </message>
    <message>
        <source>pc, %1</source>
        <translation>pc, %1</translation>
    </message>
    <message>
        <source>rho, kg/m³</source>
        <translation>rho, кг/м³</translation>
    </message>
    <message>
        <source>rho, lbm/ft³</source>
        <translation>rho, фунт/фут³</translation>
    </message>
    <message>
        <source>Tc, K</source>
        <translation>Tc, K</translation>
    </message>
    <message>
        <source>Tc, R</source>
        <translation>Tc, R</translation>
    </message>
    <message>
        <source>c*, m/s</source>
        <translation>c*, м/с</translation>
    </message>
    <message>
        <source>c*, ft/s</source>
        <translation>c*, ft/s</translation>
    </message>
    <message>
        <source>Is opt, s</source>
        <translation>Is опт, с</translation>
    </message>
    <message>
        <source>Is vac, s</source>
        <translation>Is пуст, с</translation>
    </message>
    <message>
        <source>Cf opt</source>
        <translation>Cf опт</translation>
    </message>
    <message>
        <source>Cf vac</source>
        <translation>Cf пуст</translation>
    </message>
    <message>
        <source>c.factor</source>
        <translation>попр. коэф.</translation>
    </message>
    <message>
        <source>Results of nested analysis</source>
        <translation>Результаты параметрического расчёта</translation>
    </message>
    <message>
        <source>Results not available!</source>
        <translation>Результаты отсутствуют!</translation>
    </message>
    <message>
        <source>Component Ratio</source>
        <translation>Соотношение компонентов</translation>
    </message>
    <message>
        <source>Chamber Pressure</source>
        <translation>Давление в камере</translation>
    </message>
    <message>
        <source>Nozzle Inlet Conditions</source>
        <translation>Условия на входе в сопло</translation>
    </message>
    <message>
        <source>Nozzle Exit Conditions</source>
        <translation>Условия на срезе сопла</translation>
    </message>
    <message>
        <source>Specific Impulse</source>
        <translation>Удельный импульс</translation>
    </message>
    <message>
        <source>Thrust Coefficient</source>
        <translation>Коэффициент тяги</translation>
    </message>
    <message>
        <source>Is [s]</source>
        <translation>Is [с]</translation>
    </message>
    <message>
        <source>Cf</source>
        <translation>Cf</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Расчётный режим</translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation>Пустота</translation>
    </message>
    <message>
        <source>Chamber Temperature</source>
        <translation>Температура в камере</translation>
    </message>
    <message>
        <source>Tc [K]</source>
        <translation>Tc [K]</translation>
    </message>
    <message>
        <source>Tc [R]</source>
        <translation>Tc [R]</translation>
    </message>
    <message>
        <source>Tc</source>
        <translation>Tc</translation>
    </message>
    <message>
        <source>Characteristic Velocity</source>
        <translation>Характеристическая скорость</translation>
    </message>
    <message>
        <source>c* [m/s]</source>
        <translation>c* [м/с]</translation>
    </message>
    <message>
        <source>c* [ft/s]</source>
        <translation>c* [ft/s]</translation>
    </message>
    <message>
        <source>c*</source>
        <translation>c*</translation>
    </message>
    <message>
        <source>%1 vs. %2</source>
        <translation>%1 от %2</translation>
    </message>
    <message>
        <source> %1=%2</source>
        <translation> %1=%2</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Соотношение</translation>
    </message>
    <message>
        <source>pc</source>
        <translation>pc</translation>
    </message>
    <message>
        <source>Nozzle exit</source>
        <translation>Срез сопла</translation>
    </message>
    <message>
        <source>rho</source>
        <translation>rho</translation>
    </message>
    <message>
        <source>Is opt</source>
        <translation>Is опт</translation>
    </message>
    <message>
        <source>Is vac</source>
        <translation>Is пуст</translation>
    </message>
</context>
<context>
    <name>ThermoModel</name>
    <message>
        <source>Nozzle conditions</source>
        <translation>Условия в сопле</translation>
    </message>
    <message>
        <source>Nozzle Shape and Efficiencies</source>
        <translation>Форма сопла и коэффициенты</translation>
    </message>
    <message>
        <source>Nozzle Flow Model Definition</source>
        <translation>Модель течения в сопле</translation>
    </message>
    <message>
        <source>Calculate combustion parameters</source>
        <translation>Рассчитать параметры горения</translation>
    </message>
    <message>
        <source>Calculate nozzle flow</source>
        <translation>Рассчитать течение в сопле</translation>
    </message>
    <message>
        <source>Chamber spec</source>
        <translation>Параметры камеры</translation>
    </message>
    <message>
        <source>Specify chamber and nozzle design parameters</source>
        <translation>Задать проектные параметры камеры и сопла</translation>
    </message>
    <message>
        <source>Nozzle inlet condition</source>
        <translation>Условие на входе в сопло</translation>
    </message>
    <message>
        <source>mass flux:</source>
        <translation>плотность потока массы:</translation>
    </message>
    <message>
        <source>contraction area ratio:</source>
        <translation>степень поджатия:</translation>
    </message>
    <message>
        <source>If neither mass flux nor contraction area ratio is defined, the model of infinity-area combustion chamber is applied.</source>
        <translation>Если не заданы ни плотность потока массы, ни степень поджатия, применяется модель камеры сгорания бесконечного сечения.</translation>
    </message>
    <message>
        <source>Nozzle exit condition</source>
        <translation>Условие на срезе сопла</translation>
    </message>
    <message>
        <source>pressure:</source>
        <translation>давление:</translation>
    </message>
    <message>
        <source>expansion area ratio:</source>
        <translation>степень расширения по площади:</translation>
    </message>
    <message>
        <source>expansion pressure ratio:</source>
        <translation>степень расширения по давлению:</translation>
    </message>
    <message>
        <source>Frozen equilibrium flow</source>
        <translation>Замороженное течение</translation>
    </message>
    <message>
        <source>freezing at the pressure ratio:</source>
        <translation>замораживание при отношении давлений:</translation>
    </message>
    <message>
        <source>freezing at the area ratio:</source>
        <translation>замораживание при отношении площадей:</translation>
    </message>
    <message>
        <source>If not specified, the shifting equilibrium model is applied for the whole nozzle.</source>
        <translation>Если не задано, для всего сопла применяется модель равновесного течения.</translation>
    </message>
    <message>
        <source>Nozzle stations</source>
        <translation>Сечения сопла</translation>
    </message>
    <message>
        <source>Standard nozzle stations are designated as follows: &lt;i&gt;c&lt;/i&gt; = combustion chamber, &lt;i&gt;t&lt;/i&gt; = nozzle throat, &lt;i&gt;e&lt;/i&gt; = nozzle exit, &lt;i&gt;fr&lt;/i&gt; = frozen.</source>
        <translation>Стандартные сечения сопла обозначаются так: &lt;i&gt;c&lt;/i&gt; = камера сгорания, &lt;i&gt;t&lt;/i&gt; = критическое сечение, &lt;i&gt;e&lt;/i&gt; = срез сопла, &lt;i&gt;fr&lt;/i&gt; = замораживание.</translation>
    </message>
    <message>
        <source>Specify additional stations:</source>
        <translation>Задать дополнительные сечения:</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Сечения</translation>
    </message>
    <message>
        <source>Reaction efficiency</source>
        <translation>Полнота сгорания</translation>
    </message>
    <message>
        <source>estimate the efficiency on the basis of defined engine parameters</source>
        <translation>оценить коэффициент по заданным параметрам двигателя</translation>
    </message>
    <message>
        <source>predefined efficiency:</source>
        <translation>заданный коэффициент:</translation>
    </message>
    <message>
        <source>Nozzle shape and efficiency</source>
        <translation>Форма и коэффициент сопла</translation>
    </message>
    <message>
        <source>bell nozzle, estimate the efficiency for length 80% on the basis of defined nozzle exit condition</source>
        <translation>профилированное сопло длиной 80%, оценить коэффициент по условию на срезе сопла</translation>
    </message>
    <message>
        <source>bell nozzle with length:</source>
        <translation>профилированное сопло длиной:</translation>
    </message>
    <message>
        <source>bell nozzle with efficiency:</source>
        <translation>профилированное сопло с коэффициентом:</translation>
    </message>
    <message>
        <source>conical nozzle with half angle:</source>
        <translation>коническое сопло с полууглом:</translation>
    </message>
    <message>
        <source>The length of the bell nozzle is given a fraction of the length of a reference conical nozzle with a 15-degree half angle and the same expansion area ratio.</source>
        <translation>Длина профилированного сопла задаётся в долях длины эталонного конического сопла с полууглом 15 градусов и той же степенью расширения.</translation>
    </message>
    <message>
        <source>Nozzle flow effects</source>
        <translation>Эффекты течения в сопле</translation>
    </message>
    <message>
        <source>Consider multiphase flow and phase transition effects (strongly recommended for solid propellants)</source>
        <translation>Учитывать многофазность и фазовые переходы (рекомендуется для твёрдых топлив)</translation>
    </message>
    <message>
        <source>Consider species ionization effects</source>
        <translation>Учитывать ионизацию веществ</translation>
    </message>
    <message>
        <source>Estimate performance loss due to flow separation in overexpanded nozzle</source>
        <translation>Оценить потери от отрыва потока в сопле на режиме перерасширения</translation>
    </message>
    <message>
        <source>Ambient condition / Throttle settings</source>
        <translation>Условия среды / Дросселирование</translation>
    </message>
    <message>
        <source>Calculate estimated delivered performance (if not checked, the theoretical ideal performance is calculated)</source>
        <translation>Рассчитать оценочные действительные характеристики (иначе рассчитываются теоретические идеальные)</translation>
    </message>
    <message>
        <source>Ambient operating condition</source>
        <translation>Условия окружающей среды</translation>
    </message>
    <message>
        <source>Fixed ambient pressure:</source>
        <translation>Фиксированное давление среды:</translation>
    </message>
    <message>
        <source>Ambient pressure range</source>
        <translation>Диапазон давления среды</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>from:</source>
        <translation>от:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>до:</translation>
    </message>
    <message>
        <source>Throttle settings</source>
        <translation>Дросселирование</translation>
    </message>
    <message>
        <source>Fixed throttle value:</source>
        <translation>Фиксированная степень дросселирования:</translation>
    </message>
    <message>
        <source>Throttle values range:</source>
        <translation>Диапазон степени дросселирования:</translation>
    </message>
    <message>
        <source>min:</source>
        <translation>мин.:</translation>
    </message>
    <message>
        <source>max:</source>
        <translation>макс.:</translation>
    </message>
    <message>
        <source>Specify throttle value/s as a decimal fraction; throttle value 1.0 corresponds to the nominal thrust.</source>
        <translation>Задайте степень дросселирования десятичной дробью; значение 1.0 соответствует номинальной тяге.</translation>
    </message>
    <message>
        <source>Nozzle flow calculation cannot be disabled while determining the nozzle size on the page &quot;Engine Definition&quot; is activated.</source>
        <translation>Расчёт течения в сопле нельзя отключить, пока на странице «Определение двигателя» включено определение размеров сопла.</translation>
    </message>
    <message>
        <source>(chamber and nozzle design parameters)</source>
        <translation>(проектные параметры камеры и сопла)</translation>
    </message>
    <message>
        <source>(optional nozzle stations to be calculated)</source>
        <translation>(дополнительные рассчитываемые сечения сопла)</translation>
    </message>
    <message>
        <source>(degrees)</source>
        <translation>(град)</translation>
    </message>
    <message>
        <source>The analysis does not freeze the flow at a pressure ratio: choose the area ratio.</source>
        <translation>Расчёт не замораживает течение по отношению давлений: выберите отношение площадей.</translation>
    </message>
</context>
<context>
    <name>ThermoPerformance</name>
    <message>
        <source>Chamber Performance</source>
        <translation>Характеристики камеры</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Sea level</source>
        <translation>У земли</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Расчётный режим</translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation>Пустота</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печать</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>&amp;Сохранить как...</translation>
    </message>
    <message>
        <source>Thermodynamic properties</source>
        <translation>Термо­динамические свойства</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Сечения</translation>
    </message>
    <message>
        <source>Specify additional nozzle stations</source>
        <translation>Задать дополнительные сечения сопла</translation>
    </message>
    <message>
        <source>&lt;b&gt;Fractions of the combustion products&lt;/b&gt;</source>
        <translation>&lt;b&gt;Доли продуктов сгорания&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Plot diagram Mass Fractions vs. Nozzle Location</source>
        <translation>График массовых долей по длине сопла</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Характе­ристики</translation>
    </message>
    <message>
        <source>Reaction efficiency:</source>
        <translation>Коэффициент полноты сгорания:</translation>
    </message>
    <message>
        <source>Nozzle efficiency:</source>
        <translation>Коэффициент сопла:</translation>
    </message>
    <message>
        <source>Overall efficiency:</source>
        <translation>Общий коэффициент:</translation>
    </message>
    <message>
        <source>Altitude performance</source>
        <translation>Высотные характе­ристики</translation>
    </message>
    <message>
        <source>&lt;b&gt;Altitude performance&lt;/b&gt;</source>
        <translation>&lt;b&gt;Высотные характеристики&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Specific impulse (Is)</source>
        <translation>Удельный импульс (Is)</translation>
    </message>
    <message>
        <source>Plot diagram Specific Impulse vs. Altitude</source>
        <translation>График удельного импульса по высоте</translation>
    </message>
    <message>
        <source>Thrust coefficient (Cf)</source>
        <translation>Коэффициент тяги (Cf)</translation>
    </message>
    <message>
        <source>Plot diagram Thrust coefficient vs. Altitude</source>
        <translation>График коэффициента тяги по высоте</translation>
    </message>
    <message>
        <source>Thrust (F)</source>
        <translation>Тяга (F)</translation>
    </message>
    <message>
        <source>Plot diagram Thrust vs. Altitude</source>
        <translation>График тяги по высоте</translation>
    </message>
    <message>
        <source>Throttled performance</source>
        <translation>Дроссельные характе­ристики</translation>
    </message>
    <message>
        <source>&lt;b&gt;Throttled chamber performance&lt;/b&gt;</source>
        <translation>&lt;b&gt;Характеристики камеры при дросселировании&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Plot diagram Specific Impulse vs. Throttle Value</source>
        <translation>График удельного импульса по степени дросселирования</translation>
    </message>
    <message>
        <source>Plot diagram Thrust vs. Throttle Value</source>
        <translation>График тяги по степени дросселирования</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Копировать всё</translation>
    </message>
    <message>
        <source>Copy all available rows to clipboard</source>
        <translation>Копировать все строки в буфер обмена</translation>
    </message>
    <message>
        <source>Copy Selected</source>
        <translation>Копировать выделенное</translation>
    </message>
    <message>
        <source>Copy selected rows to clipboard</source>
        <translation>Копировать выделенные строки в буфер обмена</translation>
    </message>
    <message>
        <source>Altitude, km</source>
        <translation>Высота, км</translation>
    </message>
    <message>
        <source>Altitude, mi</source>
        <translation>Высота, миль</translation>
    </message>
    <message>
        <source>Pressure, atm</source>
        <translation>Давление, атм</translation>
    </message>
    <message>
        <source>Pressure, psi</source>
        <translation>Давление, psi</translation>
    </message>
    <message>
        <source>Effective exhaust velocity, m/s</source>
        <translation>Эффективная скорость истечения, м/с</translation>
    </message>
    <message>
        <source>Effective exhaust velocity, ft/s</source>
        <translation>Эффективная скорость истечения, фут/с</translation>
    </message>
    <message>
        <source>Specific impulse (by weight), s</source>
        <translation>Удельный импульс (весовой), с</translation>
    </message>
    <message>
        <source>Thrust coefficient</source>
        <translation>Коэффициент тяги</translation>
    </message>
    <message>
        <source>Thrust, kN</source>
        <translation>Тяга, кН</translation>
    </message>
    <message>
        <source>Thrust, lbf</source>
        <translation>Тяга, lbf</translation>
    </message>
    <message>
        <source>Throttle value</source>
        <translation>Степень дроссе­лирования</translation>
    </message>
    <message>
        <source>Pressure, MPa</source>
        <translation>Давление, МПа</translation>
    </message>
    <message>
        <source>c ef (SL), m/s</source>
        <translation>c эф (у З), м/с</translation>
    </message>
    <message>
        <source>Is (SL), s</source>
        <translation>Is (у З), с</translation>
    </message>
    <message>
        <source>Thrust (SL), kN</source>
        <translation>Тяга (у З), кН</translation>
    </message>
    <message>
        <source>c ef (opt), m/s</source>
        <translation>c эф (расч.), м/с</translation>
    </message>
    <message>
        <source>Is (opt), s</source>
        <translation>Is (расч.), с</translation>
    </message>
    <message>
        <source>Thrust (opt), kN</source>
        <translation>Тяга (расч.), кН</translation>
    </message>
    <message>
        <source>c ef (vac), m/s</source>
        <translation>c эф (пуст.), м/с</translation>
    </message>
    <message>
        <source>Is (vac), s</source>
        <translation>Is (пуст.), с</translation>
    </message>
    <message>
        <source>Thrust (vac), kN</source>
        <translation>Тяга (пуст.), кН</translation>
    </message>
    <message>
        <source>&lt;b&gt;Thermodynamic properties&lt;/b&gt;</source>
        <translation>&lt;b&gt;Термодинамические свойства&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Theoretical (ideal) performance&lt;/b&gt;</source>
        <translation>&lt;b&gt;Теоретические (идеальные) характеристики&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Estimated delivered performance&lt;/b&gt;</source>
        <translation>&lt;b&gt;Оценка действительных характеристик&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Nozzle Stations</source>
        <translation>Сечения сопла</translation>
    </message>
    <message>
        <source>Could not solve the nozzle stations!

%1</source>
        <translation>Не удалось рассчитать сечения сопла!

%1</translation>
    </message>
    <message>
        <source>
mass fractions</source>
        <translation>
массовые доли</translation>
    </message>
    <message>
        <source>
mole fractions</source>
        <translation>
мольные доли</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation>фут/с</translation>
    </message>
    <message>
        <source>Characteristic velocity</source>
        <translation>Характеристическая скорость</translation>
    </message>
    <message>
        <source>Effective exhaust velocity</source>
        <translation>Эффективная скорость истечения</translation>
    </message>
    <message>
        <source>Specific impulse (by mass)</source>
        <translation>Удельный импульс (массовый)</translation>
    </message>
    <message>
        <source>Specific impulse (by weight)</source>
        <translation>Удельный импульс (весовой)</translation>
    </message>
    <message>
        <source>s</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Sea level (flow sep.)</source>
        <translation>У земли
(отрыв)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Ambient condition for optimum expansion:&lt;/b&gt;  H=%1 %2, p=%3 %4</source>
        <translation>&lt;b&gt;Условия расчётного режима:&lt;/b&gt;  H=%1 %2, p=%3 %4</translation>
    </message>
    <message>
        <source>km</source>
        <translation>км</translation>
    </message>
    <message>
        <source>mi</source>
        <translation>миль</translation>
    </message>
    <message>
        <source>atm</source>
        <translation>атм</translation>
    </message>
    <message>
        <source>psi</source>
        <translation>psi</translation>
    </message>
    <message>
        <source>&lt;b&gt;Ambient condition for optimum expansion:&lt;/b&gt;  --</source>
        <translation>&lt;b&gt;Условия расчётного режима:&lt;/b&gt;  --</translation>
    </message>
    <message>
        <source>Species</source>
        <translation>Вещество</translation>
    </message>
    <message>
        <source>Injector</source>
        <translation>Форсу­ночная
головка</translation>
    </message>
    <message>
        <source>Nozzle inlet</source>
        <translation>Вход
в сопло</translation>
    </message>
    <message>
        <source>Nozzle throat</source>
        <translation>Крити­ческое
сечение</translation>
    </message>
    <message>
        <source>Nozzle exit</source>
        <translation>Срез
сопла</translation>
    </message>
    <message>
        <source>c ef (SL), ft/s</source>
        <translation>c эф (у З), фут/с</translation>
    </message>
    <message>
        <source>Thrust (SL), lbf</source>
        <translation>Тяга (у З), lbf</translation>
    </message>
    <message>
        <source>c ef (opt), ft/s</source>
        <translation>c эф (расч.), фут/с</translation>
    </message>
    <message>
        <source>Thrust (opt), lbf</source>
        <translation>Тяга (расч.), lbf</translation>
    </message>
    <message>
        <source>c ef (vac), ft/s</source>
        <translation>c эф (пуст.), фут/с</translation>
    </message>
    <message>
        <source>Thrust (vac), lbf</source>
        <translation>Тяга (пуст.), lbf</translation>
    </message>
    <message>
        <source>&lt;b&gt;Altitude performance&lt;/b&gt; (estimated delivered performance)</source>
        <translation>&lt;b&gt;Высотные характеристики&lt;/b&gt; (оценка действительных характеристик)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Altitude performance&lt;/b&gt; (theoretical ideal performance)</source>
        <translation>&lt;b&gt;Высотные характеристики&lt;/b&gt; (теоретические идеальные характеристики)</translation>
    </message>
    <message>
        <source>N.A.</source>
        <translation>н/д</translation>
    </message>
    <message>
        <source>&lt;b&gt;Throttled chamber performance&lt;/b&gt; (estimated delivered performance)</source>
        <translation>&lt;b&gt;Дроссельные характеристики камеры&lt;/b&gt; (оценка действительных характеристик)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Throttled chamber performance&lt;/b&gt; (theoretical ideal performance)</source>
        <translation>&lt;b&gt;Дроссельные характеристики камеры&lt;/b&gt; (теоретические идеальные характеристики)</translation>
    </message>
    <message>
        <source>Sea Level</source>
        <translation>У земли</translation>
    </message>
    <message>
        <source>Flow separation (H&lt;%1 %2, p&gt;%3 %4)</source>
        <translation>Отрыв потока (H&lt;%1 %2, p&gt;%3 %4)</translation>
    </message>
    <message>
        <source>Optimum expansion (H=%1 %2, p=%3 %4)</source>
        <translation>Расчётный режим (H=%1 %2, p=%3 %4)</translation>
    </message>
    <message>
        <source>Altitude Performance</source>
        <translation>Высотные характеристики</translation>
    </message>
    <message>
        <source>Altitude [km]</source>
        <translation>Высота [км]</translation>
    </message>
    <message>
        <source>Altitude [mi]</source>
        <translation>Высота [миль]</translation>
    </message>
    <message>
        <source>Flow separation (R&lt;%1)</source>
        <translation>Отрыв потока (R&lt;%1)</translation>
    </message>
    <message>
        <source>Is/Is&lt;sup&gt;nom&lt;/sup&gt;</source>
        <translation>Is/Is&lt;sup&gt;ном&lt;/sup&gt;</translation>
    </message>
    <message>
        <source>Throttled Chamber Performance</source>
        <translation>Дроссельные характеристики камеры</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Is [s]</source>
        <translation>Is [с]</translation>
    </message>
    <message>
        <source>Mass fractions of the combustion products</source>
        <translation>Массовые доли продуктов сгорания</translation>
    </message>
    <message>
        <source>Results not available!</source>
        <translation>Результаты отсутствуют!</translation>
    </message>
    <message>
        <source>1=injector, 2=nozzle inlet, 3=nozzle throat, 4=nozzle exit</source>
        <translation>1=форсуночная головка, 2=вход в сопло, 3=критическое сечение, 4=срез сопла</translation>
    </message>
    <message>
        <source>Mass fraction</source>
        <translation>Массовая доля</translation>
    </message>
    <message>
        <source>Propellant Definition</source>
        <translation>Состав топлива</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Компонент</translation>
    </message>
    <message>
        <source>Temperature (K)</source>
        <translation>Температура (K)</translation>
    </message>
    <message>
        <source>Temperature (F)</source>
        <translation>Температура (F)</translation>
    </message>
    <message>
        <source>Mole fraction</source>
        <translation>Мольная доля</translation>
    </message>
    <message>
        <source>Exploded propellant formula</source>
        <translation>Условная формула топлива</translation>
    </message>
    <message>
        <source>O/F</source>
        <translation>O/F</translation>
    </message>
    <message>
        <source>O/F&lt;sup&gt;0&lt;/sup&gt;</source>
        <translation>O/F&lt;sup&gt;0&lt;/sup&gt;</translation>
    </message>
    <message>
        <source>stoichiometric</source>
        <translation>стехиометрическое</translation>
    </message>
    <message>
        <source>&amp;alpha;&lt;sub&gt;ox&lt;/sub&gt;</source>
        <translation>&amp;alpha;&lt;sub&gt;ox&lt;/sub&gt;</translation>
    </message>
    <message>
        <source>oxidizer excess coefficient</source>
        <translation>коэффициент избытка окислителя</translation>
    </message>
    <message>
        <source>Table 1. Thermodynamic properties</source>
        <translation>Таблица 1. Термодинамические свойства</translation>
    </message>
    <message>
        <source>Table 2. Fractions of the combustion products</source>
        <translation>Таблица 2. Доли продуктов сгорания</translation>
    </message>
    <message>
        <source>Table 3. Theoretical (ideal) performance</source>
        <translation>Таблица 3. Теоретические (идеальные) характеристики</translation>
    </message>
    <message>
        <source>Table 4. Estimated delivered performance</source>
        <translation>Таблица 4. Оценка действительных характеристик</translation>
    </message>
    <message>
        <source>Table 5. Altitude performance</source>
        <translation>Таблица 5. Высотные характеристики</translation>
    </message>
    <message>
        <source>Table 6. Throttled chamber performance</source>
        <translation>Таблица 6. Характеристики камеры при дросселировании</translation>
    </message>
    <message>
        <source>Zorvan %1 %2 - Engine name %3</source>
        <translation>Zorvan %1 %2 - Название двигателя %3</translation>
    </message>
    <message>
        <source>Version 2.3.2</source>
        <translation>Версия 2.3.2</translation>
    </message>
    <message>
        <source>Meridian Edition</source>
        <translation>Meridian Edition</translation>
    </message>
    <message>
        <source>Theoretical Performance</source>
        <translation>Теоретические характеристики</translation>
    </message>
    <message>
        <source>Results of thermodynamic calculations</source>
        <translation>Результаты термодинамического расчёта</translation>
    </message>
    <message>
        <source>Zorvan %1 %2</source>
        <translation>Zorvan %1 %2</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Engine name: %1&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;Название двигателя: %1&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>The document could not be printed.</source>
        <translation>Не удалось напечатать документ.</translation>
    </message>
    <message>
        <source>Could not print the results:
%1</source>
        <translation>Не удалось напечатать результаты:
%1</translation>
    </message>
    <message>
        <source>Could not write the file %1:
%2</source>
        <translation>Не удалось записать файл %1:
%2</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <source>Text files (*.txt);;HTML files (*.htm *.html);;PDF files (*.pdf);;ODF files (*.odt *.odf);;All files (*.*)</source>
        <translation>Текстовые файлы (*.txt);;Файлы HTML (*.htm *.html);;Файлы PDF (*.pdf);;Файлы ODF (*.odt *.odf);;Все файлы (*.*)</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Engine name: &lt;b&gt;%1&lt;/b&gt;&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Название двигателя: &lt;b&gt;%1&lt;/b&gt;&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>Effective exhaust</source>
        <translation>Эффективная</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>Удельный</translation>
    </message>
    <message>
        <source>Thrust</source>
        <translation>Тяга</translation>
    </message>
    <message>
        <source>velocity, m/s</source>
        <translation>скорость, м/с</translation>
    </message>
    <message>
        <source>velocity, ft/s</source>
        <translation>скорость, фут/с</translation>
    </message>
    <message>
        <source>impulse, s</source>
        <translation>импульс, с</translation>
    </message>
    <message>
        <source>coefficient</source>
        <translation>коэффициент</translation>
    </message>
    <message>
        <source>kN</source>
        <translation>кН</translation>
    </message>
    <message>
        <source>lbf</source>
        <translation>фунт-с</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Степень</translation>
    </message>
    <message>
        <source>c ef (SL)</source>
        <translation>c эф (у З)</translation>
    </message>
    <message>
        <source>Is (SL)</source>
        <translation>Iу (у З)</translation>
    </message>
    <message>
        <source>F (SL)</source>
        <translation>P (у З)</translation>
    </message>
    <message>
        <source>c ef (opt)</source>
        <translation>c эф (опт)</translation>
    </message>
    <message>
        <source>Is (opt)</source>
        <translation>Iу (опт)</translation>
    </message>
    <message>
        <source>F (opt)</source>
        <translation>P (опт)</translation>
    </message>
    <message>
        <source>c ef (vac)</source>
        <translation>c эф (пуст)</translation>
    </message>
    <message>
        <source>Is (vac)</source>
        <translation>Iу (пуст)</translation>
    </message>
    <message>
        <source>F (vac)</source>
        <translation>P (пуст)</translation>
    </message>
    <message>
        <source>value</source>
        <translation>дроссел.</translation>
    </message>
    <message>
        <source>MPa</source>
        <translation>МПа</translation>
    </message>
    <message>
        <source>Engine name: %1</source>
        <translation>Название двигателя: %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Nozzle flow separation at altitude:&lt;/b&gt;  H=%1 %2, p=%3 %4</source>
        <translation>&lt;b&gt;Отрыв потока в сопле на высоте:&lt;/b&gt;  H=%1 %2, p=%3 %4</translation>
    </message>
    <message>
        <source>N·s/kg</source>
        <translation>Н·с/кг</translation>
    </message>
    <message>
        <source>lbf·s/lbm</source>
        <translation>фунт-с·с/фунт</translation>
    </message>
    <message>
        <source>n/a under Sea level: the nozzle makes no thrust at sea-level ambient pressure (its impulse comes out negative).</source>
        <translation>n/a в столбце «У земли»: сопло не создаёт тяги при атмосферном давлении у земли (импульс получается отрицательным).</translation>
    </message>
    <message>
        <source>n/a under Sea level (flow sep.): %1.</source>
        <translation>n/a в столбце «У земли (отрыв потока)»: %1.</translation>
    </message>
    <message>
        <source>n/a under Sea level (flow sep.): the separated nozzle makes no thrust at sea-level ambient pressure either (its impulse comes out negative).</source>
        <translation>n/a в столбце «У земли (отрыв потока)»: и с отрывом потока сопло не создаёт тяги при атмосферном давлении у земли (импульс получается отрицательным).</translation>
    </message>
    <message>
        <source>n/a: the nozzle makes no thrust at that ambient pressure (its impulse comes out negative).</source>
        <translation>n/a: сопло не создаёт тяги при этом атмосферном давлении (импульс получается отрицательным).</translation>
    </message>
    <message>
        <source>The nozzle flow separates at sea level: the ambient pressure there is above the critical pressure of flow separation. This column gives the performance with the separated flow; &quot;Sea level&quot; beside it gives the nozzle flowing full (attached flow). It is shown whenever the flow separates at sea level, whether or not the project asks to estimate the loss due to flow separation: that option decides what the altitude and throttled tables and the report at a fixed ambient pressure show where the flow separates.</source>
        <translation>Поток в сопле отрывается у земли: атмосферное давление там выше критического давления отрыва потока. Этот столбец даёт характеристики с отрывом потока; «У земли» рядом — сопло без отрыва (безотрывное течение). Столбец показывается всегда, когда поток отрывается у земли, независимо от того, требует ли проект оценки потерь от отрыва: этот параметр определяет, что показывают высотная и дроссельная таблицы и отчёт при постоянном атмосферном давлении там, где поток отрывается.</translation>
    </message>
    <message>
        <source>Nozzle flow</source>
        <translation>Течение в сопле</translation>
    </message>
    <message>
        <source>&quot;separated&quot;: the nozzle flow separates at this ambient pressure, and the row gives the performance with the separated flow. &quot;not estimated&quot;: the flow separates there too, but the project does not ask to estimate the loss due to flow separation (Nozzle Flow Model): the row gives the nozzle flowing full.</source>
        <translation>«отрыв»: при этом атмосферном давлении поток в сопле отрывается, и строка даёт характеристики с отрывом потока. «не оценено»: поток отрывается и здесь, но проект не требует оценки потерь от отрыва потока (модель течения в сопле): строка даёт сопло без отрыва.</translation>
    </message>
    <message>
        <source>separated</source>
        <translation>отрыв</translation>
    </message>
    <message>
        <source>not estimated</source>
        <translation>не оценено</translation>
    </message>
    <message>
        <source>Nozzle flow (SL)</source>
        <translation>Течение в сопле (у З)</translation>
    </message>
    <message>
        <source>separated: the nozzle flow separates at that ambient pressure; the row gives the separated flow (the nozzle cut at the separation section, less the pressure deficit on the wall of the separated zone).</source>
        <translation>отрыв: при этом атмосферном давлении поток в сопле отрывается; строка даёт течение с отрывом (сопло, обрезанное по сечению отрыва, за вычетом дефицита давления на стенке зоны отрыва).</translation>
    </message>
    <message>
        <source>not estimated: the nozzle flow separates at that ambient pressure, but the project does not ask to estimate the loss due to flow separation (Nozzle Flow Model): the row gives the nozzle flowing full.</source>
        <translation>не оценено: при этом атмосферном давлении поток в сопле отрывается, но проект не требует оценки потерь от отрыва потока (модель течения в сопле): строка даёт сопло без отрыва.</translation>
    </message>
    <message>
        <source>No throttled performance: it needs a throttle value or range (Nozzle Flow Model, tab &quot;Ambient condition / Throttle settings&quot;); then start the analysis.</source>
        <translation>Дроссельных характеристик нет: нужны значение или диапазон дросселирования (Модель течения в сопле, вкладка «Условия среды / Дросселирование»); затем запустите расчёт.</translation>
    </message>
</context>
<context>
    <name>ThermodynamicParameters</name>
    <message>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <source>Enthalpy</source>
        <translation>Энтальпия</translation>
    </message>
    <message>
        <source>Entropy</source>
        <translation>Энтропия</translation>
    </message>
    <message>
        <source>Internal energy</source>
        <translation>Внутренняя энергия</translation>
    </message>
    <message>
        <source>Specific heat (p=const)</source>
        <translation>Теплоёмкость (p=const)</translation>
    </message>
    <message>
        <source>Specific heat (V=const)</source>
        <translation>Теплоёмкость (V=const)</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Гамма</translation>
    </message>
    <message>
        <source>Isentropic exponent</source>
        <translation>Показатель изоэнтропы</translation>
    </message>
    <message>
        <source>Gas constant</source>
        <translation>Газовая постоянная</translation>
    </message>
    <message>
        <source>Molecular weight (M)</source>
        <translation>Молекулярная масса (M)</translation>
    </message>
    <message>
        <source>Molecular weight (MW)</source>
        <translation>Молекулярная масса (MW)</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <source>Sonic velocity</source>
        <translation>Скорость звука</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <source>Mach number</source>
        <translation>Число Маха</translation>
    </message>
    <message>
        <source>Area ratio</source>
        <translation>Отношение площадей</translation>
    </message>
    <message>
        <source>Mass flux</source>
        <translation>Плотность потока массы</translation>
    </message>
    <message>
        <source>Mass flux (relative)</source>
        <translation>Отн. плотность потока массы</translation>
    </message>
    <message>
        <source>Viscosity</source>
        <translation>Вязкость</translation>
    </message>
    <message>
        <source>Conductivity, frozen</source>
        <translation>Теплопроводность, замор.</translation>
    </message>
    <message>
        <source>Specific heat (p=const), frozen</source>
        <translation>Теплоёмкость (p=const), замор.</translation>
    </message>
    <message>
        <source>Prandtl number, frozen</source>
        <translation>Число Прандтля, замор.</translation>
    </message>
    <message>
        <source>Conductivity, effective</source>
        <translation>Теплопроводность, эфф.</translation>
    </message>
    <message>
        <source>Specific heat (p=const), effective</source>
        <translation>Теплоёмкость (p=const), эфф.</translation>
    </message>
    <message>
        <source>Prandtl number, effective</source>
        <translation>Число Прандтля, эфф.</translation>
    </message>
    <message>
        <source>MPa</source>
        <translation>МПа</translation>
    </message>
    <message>
        <source>psi</source>
        <translation>psi</translation>
    </message>
    <message>
        <source>K</source>
        <translation>К</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>kJ/kg</source>
        <translation>кДж/кг</translation>
    </message>
    <message>
        <source>Btu/lbm</source>
        <translation>Btu/lbm</translation>
    </message>
    <message>
        <source>m/s</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>ft/s</source>
        <translation>фут/с</translation>
    </message>
    <message>
        <source>kJ/(kg·K)</source>
        <translation>кДж/(кг·К)</translation>
    </message>
    <message>
        <source>Btu/(lbm·R)</source>
        <translation>Btu/(lbm·R)</translation>
    </message>
    <message>
        <source>W/(m·K)</source>
        <translation>Вт/(м·К)</translation>
    </message>
    <message>
        <source>Btu/(hr·ft·R)</source>
        <translation>Btu/(hr·ft·R)</translation>
    </message>
    <message>
        <source>kg/(N·s)</source>
        <translation>кг/(Н·с)</translation>
    </message>
    <message>
        <source>kg/(m²·s)</source>
        <translation>кг/(м²·с)</translation>
    </message>
    <message>
        <source>lbm/(ft²·s)</source>
        <translation>фунт/(фут²·с)</translation>
    </message>
    <message>
        <source>kg/(m·s)</source>
        <translation>кг/(м·с)</translation>
    </message>
    <message>
        <source>lb/(ft·s)</source>
        <translation>фунт/(фут·с)</translation>
    </message>
    <message>
        <source>kg/m³</source>
        <translation>кг/м³</translation>
    </message>
    <message>
        <source>lbm/ft³</source>
        <translation>фунт/фут³</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Update Zorvan</source>
        <translation>Обновление Zorvan</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Zorvan - Tool for Zorvan Suite&lt;p&gt;&lt;h3 style=&quot;color:#2D427B&quot;&gt;New version &lt;b&gt;%1&lt;/b&gt; is available&lt;/h3&gt;Please visit %2&lt;br&gt;to get new software.</source>
        <translation>Zorvan - программа комплекса Zorvan&lt;p&gt;&lt;h3 style=&quot;color:#2D427B&quot;&gt;Доступна новая версия &lt;b&gt;%1&lt;/b&gt;&lt;/h3&gt;Посетите %2,&lt;br&gt;чтобы получить новую программу.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Could not load configuration file %1</source>
        <translation>Не удалось загрузить файл проекта %1</translation>
    </message>
    <message>
        <source>Loading thermodynamics data from %1</source>
        <translation>Загрузка термодинамических данных из %1</translation>
    </message>
    <message>
        <source>Could not load thermodynamics data from %1</source>
        <translation>Не удалось загрузить термодинамические данные из %1</translation>
    </message>
    <message>
        <source>Loading properties data from %1</source>
        <translation>Загрузка свойств веществ из %1</translation>
    </message>
    <message>
        <source>Could not load properties data from %1</source>
        <translation>Не удалось загрузить свойства веществ из %1</translation>
    </message>
    <message>
        <source>Loading transport properties data from %1</source>
        <translation>Загрузка транспортных свойств из %1</translation>
    </message>
    <message>
        <source>Could not load transport properties data from %1</source>
        <translation>Не удалось загрузить транспортные свойства из %1</translation>
    </message>
    <message>
        <source>Loading user-defined thermodynamics data from %1</source>
        <translation>Загрузка пользовательских термодинамических данных из %1</translation>
    </message>
    <message>
        <source>Could not load user-defined thermodynamics data from %1</source>
        <translation>Не удалось загрузить пользовательские термодинамические данные из %1</translation>
    </message>
    <message>
        <source>Loading user-defined properties data from %1</source>
        <translation>Загрузка пользовательских свойств веществ из %1</translation>
    </message>
    <message>
        <source>Could not load user-defined properties data from %1</source>
        <translation>Не удалось загрузить пользовательские свойства веществ из %1</translation>
    </message>
</context>
</TS>
