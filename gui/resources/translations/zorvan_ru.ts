<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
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
</context>
<context>
    <name>DatabaseEditor</name>
    <message>
        <source>Thermodynamic Database</source>
        <translation>Термодинамическая база данных</translation>
    </message>
</context>
<context>
    <name>FeedSystem</name>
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
        <source>Chamber pressure is not specified!</source>
        <translation>Давление в камере не задано!</translation>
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
        <translation>Уровень моря</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Оптимальное расширение</translation>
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
        <source>Chamber pressure is not specified!</source>
        <translation>Давление в камере не задано!</translation>
    </message>
</context>
<context>
    <name>InputPropellant</name>
    <message>
        <source>Propellant Specification</source>
        <translation>Описание топлива</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Компонент</translation>
    </message>
    <message>
        <source>Species</source>
        <translation>Вещество</translation>
    </message>
    <message>
        <source>Mass fraction</source>
        <translation>Массовая доля</translation>
    </message>
    <message>
        <source>Oxidizer</source>
        <translation>Окислитель</translation>
    </message>
    <message>
        <source>Fuel</source>
        <translation>Горючее</translation>
    </message>
    <message>
        <source>Propellant components are not specified!</source>
        <translation>Компоненты топлива не заданы!</translation>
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
        <source>&amp;Propellant Specification</source>
        <translation>Описание &amp;топлива</translation>
    </message>
    <message>
        <source>Propellant specification</source>
        <translation>Описание топлива</translation>
    </message>
    <message>
        <source>&amp;Nozzle Flow Model</source>
        <translation>Модель течения в &amp;сопле</translation>
    </message>
    <message>
        <source>Nozzle flow model specification</source>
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
        <translation>Термодинамическая &amp;база данных</translation>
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
        <translation>&amp;Проектирование двигателя</translation>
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
    <name>PageHeader</name>
    <message>
        <source>This page is not available yet.</source>
        <translation>Эта страница пока недоступна.</translation>
    </message>
</context>
<context>
    <name>PropellantBatch</name>
    <message>
        <source>Propellant Analysis</source>
        <translation>Анализ топлива</translation>
    </message>
</context>
<context>
    <name>SectionsDialog</name>
    <message>
        <source>Nozzle Stations</source>
        <translation>Сечения сопла</translation>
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
        <source>Ok</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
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
</context>
<context>
    <name>ThermoBatch</name>
    <message>
        <source>Nested Analysis</source>
        <translation>Многовариантный расчёт</translation>
    </message>
</context>
<context>
    <name>ThermoModel</name>
    <message>
        <source>Nozzle Flow Model</source>
        <translation>Модель течения в сопле</translation>
    </message>
    <message>
        <source>Nozzle conditions</source>
        <translation>Условия в сопле</translation>
    </message>
    <message>
        <source>Nozzle Shape and Efficiencies</source>
        <translation>Форма сопла и коэффициенты</translation>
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
        <translation>Уровень моря</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Оптимальное расширение</translation>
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
        <source>Theoretical (ideal) performance</source>
        <translation>Теоретические (идеальные) характеристики</translation>
    </message>
    <message>
        <source>Characteristic velocity</source>
        <translation>Характеристическая скорость</translation>
    </message>
    <message>
        <source>Specific impulse</source>
        <translation>Удельный импульс</translation>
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
