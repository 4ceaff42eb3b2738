#40100
Warden asks for the toll~
0 g 100
~
if %actor.is_pc%
  say The toll is one copper, %actor.name%.
end
~
#40101
Lantern flickers when taken~
1 g 100
~
%echo% The lantern flickers as it is lifted.
~
#40102
Lantern yard hums~
2 b 20
~
%echo% The lanterns sway though there is no wind.
~
$~
